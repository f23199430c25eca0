// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace kvento {
namespace {

class ButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
        // Inside the bevel, in the button's text colour, whatever the scheme.
        constexpr int kInset = 4;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
        painter->restore();
    }
};

}  // namespace

void UseProgramStyle() {
    // The application takes the style over; the proxy wraps the desktop's own.
    QApplication::setStyle(new ButtonStyle(QApplication::style()->name()));
}

}  // namespace kvento
