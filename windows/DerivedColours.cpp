// SPDX-License-Identifier: GPL-3.0-or-later
#include "DerivedColours.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace kvento {
namespace {

// Qt hands a new scheme down from each window to its children: a parent's PaletteChange
// comes before its children take the parent's new palette. Watching the parent, the
// colours are made again from it then, even where the scheme changed only colours that
// the widget sets itself, which would leave the widget's own palette as it was.
class ColourDerivation : public QObject {
public:
    explicit ColourDerivation(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget.installEventFilter(this);
        Watch(widget.parentWidget());
    }

    void Add(std::function<void(QPalette&)> derive) {
        derivations_.push_back(std::move(derive));
        Derive();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (deriving_) return false;
        const bool own = watched == &widget_;
        switch (event->type()) {
            case QEvent::PaletteChange:
                if (!own) Derive();
                break;
            // Sent to windows, which have no parent to watch, and to the widgets of a class
            // given a palette of its own: the application's palette is the new one already,
            // the widget's still the old one.
            case QEvent::ApplicationPaletteChange:
                if (own) Derive();
                break;
            case QEvent::StyleChange:
                if (own) Derive();
                break;
            case QEvent::ParentChange:
                if (own) {
                    Watch(widget_.parentWidget());
                    Derive();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void Watch(QWidget* parent) {
        if (parent_ != nullptr) parent_->removeEventFilter(this);
        parent_ = parent;
        if (parent_ != nullptr) parent_->installEventFilter(this);
    }

    // From the palette the widget has with none set on it.
    void Derive() {
        deriving_ = true;
        widget_.setPalette(QPalette());
        QPalette colours = widget_.palette();
        for (const auto& derive : derivations_) derive(colours);
        widget_.setPalette(colours);
        deriving_ = false;
    }

    QWidget& widget_;
    QPointer<QWidget> parent_;
    std::vector<std::function<void(QPalette&)>> derivations_;
    bool deriving_ = false;
};

}  // namespace

void DeriveColours(QWidget& widget, std::function<void(QPalette&)> derive) {
    ColourDerivation* derivation = nullptr;
    for (QObject* child : widget.children())
        if ((derivation = dynamic_cast<ColourDerivation*>(child)) != nullptr) break;
    if (derivation == nullptr) derivation = new ColourDerivation(widget);
    derivation->Add(std::move(derive));
}

}  // namespace kvento
