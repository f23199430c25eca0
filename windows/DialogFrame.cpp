// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogFrame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

namespace kvento {

bool QtDrawsFrames(const QString& platformName, const QMargins& shownWindowFrameMargins) {
    return platformName.startsWith(QLatin1String("wayland")) && !shownWindowFrameMargins.isNull();
}

bool QtDrawsFramesOf(const QWidget& owner) {
    const QWindow* window = owner.window()->windowHandle();
    return window != nullptr && QtDrawsFrames(QGuiApplication::platformName(), window->frameMargins());
}

namespace {

// The border round the client area: a line of the outline and two of the frame's face,
// wide enough to take hold of where the dialog can be resized.
constexpr int kBorder = 3;

// A colour part of the way from one to the other, in both light and dark schemes a
// shade of the window's colour towards its text.
QColor Mix(const QColor& from, const QColor& to, double part) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * part),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * part),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * part));
}

// The frame's colours, from the dialog's palette; an inactive window's frame is paler.
struct FrameColours {
    QColor face;
    QColor outline;
    QColor text;
    QColor hover;
    QColor pressed;

    FrameColours(const QPalette& palette, bool active) {
        const QColor window = palette.color(QPalette::Active, QPalette::Window);
        const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
        face = Mix(window, windowText, active ? 0.10 : 0.05);
        outline = Mix(window, windowText, 0.40);
        text = active ? windowText : Mix(windowText, face, 0.40);
        hover = Mix(window, windowText, 0.22);
        pressed = Mix(window, windowText, 0.32);
    }
};

// The strip's close button: a cross, drawn at any density, on a round ground under the
// pointer. It takes no focus, so the dialog's own controls keep theirs.
class CrossButton : public QAbstractButton {
public:
    explicit CrossButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("DialogCloseButton"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(QStringLiteral("Закрыть"));
        setToolTip(QStringLiteral("Закрыть"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const FrameColours colours(palette(), isActiveWindow());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isDown() ? colours.pressed : colours.hover);
            painter.drawEllipse(area);
        }
        const double inset = area.width() * 0.32;
        const QRectF cross = area.adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(colours.text, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

}  // namespace

QMargins DialogFrame::MarginsFor(const QFont& font) {
    const int strip = qMax(24, QFontMetrics(font).height() + 10);
    return {kBorder, strip, kBorder, kBorder};
}

DialogFrame::DialogFrame(QWidget& dialog)
    : QWidget(&dialog),
      dialog_(dialog),
      margins_(MarginsFor(dialog.font())),
      title_(new QLabel(this)),
      close_(new CrossButton(this)) {
    setObjectName(QStringLiteral("DialogFrame"));
    // The frameless hint alone: beside a button hint, Qt drops it again.
    dialog.setWindowFlags(dialog.windowType() | Qt::FramelessWindowHint);

    dialog.setContentsMargins(dialog.contentsMargins() + margins_);
    if (dialog.layout() == nullptr) {
        const QPoint offset(margins_.left(), margins_.top());
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != this && !child->isWindow()) child->move(child->pos() + offset);
        }
        const QSize framed = dialog.size().grownBy(margins_);
        if (dialog.minimumSize() == dialog.maximumSize()) {
            dialog.setFixedSize(framed);
        } else {
            dialog.resize(framed);
        }
    }

    title_->setObjectName(QStringLiteral("DialogTitle"));
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    // A press on the title is a press on the strip.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(close_, &QAbstractButton::clicked, &dialog, &QWidget::close);

    setMouseTracking(true);
    dialog.installEventFilter(this);
    FollowDialog();
    lower();
}

QRect DialogFrame::Strip() const { return {0, 0, dialog_.width(), margins_.top()}; }

QRect DialogFrame::ClientArea() const { return dialog_.rect().marginsRemoved(margins_); }

// The frame covers the dialog but for its client area, where the controls take every
// press as they did.
void DialogFrame::FollowDialog() {
    setGeometry(dialog_.rect());
    setMask(QRegion(rect()).subtracted(QRegion(ClientArea())));
    const int strip = margins_.top();
    const int side = strip - 8;
    close_->setGeometry(width() - kBorder - 4 - side, (strip - side) / 2, side, side);
    // Centred on the strip, clear of the close button on either side.
    const int clear = kBorder + 4 + side + 4;
    title_->setGeometry(clear, 0, qMax(0, width() - 2 * clear), strip);
    ShowTitle();
}

void DialogFrame::ShowTitle() {
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, FrameColours(dialog_.palette(), dialog_.isActiveWindow()).text);
    title_->setPalette(palette);
    title_->setText(title_->fontMetrics().elidedText(dialog_.windowTitle(), Qt::ElideRight, title_->width()));
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialog_) {
        switch (event->type()) {
            case QEvent::Resize:
                FollowDialog();
                break;
            case QEvent::WindowTitleChange:
            case QEvent::ActivationChange:
            case QEvent::PaletteChange:
                ShowTitle();
                update();
                close_->update();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogFrame::paintEvent(QPaintEvent*) {
    const FrameColours colours(dialog_.palette(), dialog_.isActiveWindow());
    QPainter painter(this);
    painter.fillRect(rect(), colours.face);
    painter.setPen(colours.outline);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Qt::Edges DialogFrame::EdgesAt(const QPoint& point) const {
    Qt::Edges edges;
    if (dialog_.minimumSize() == dialog_.maximumSize()) return edges;
    if (point.x() < kBorder) edges |= Qt::LeftEdge;
    if (point.x() >= width() - kBorder) edges |= Qt::RightEdge;
    if (point.y() < kBorder) edges |= Qt::TopEdge;
    if (point.y() >= height() - kBorder) edges |= Qt::BottomEdge;
    return edges;
}

void DialogFrame::mousePressEvent(QMouseEvent* event) {
    QWindow* window = dialog_.windowHandle();
    if (event->button() != Qt::LeftButton || window == nullptr) {
        event->ignore();
        return;
    }
    // The compositor moves or resizes the window itself, as it does through its own frames.
    const QPoint point = event->position().toPoint();
    if (const Qt::Edges edges = EdgesAt(point)) {
        window->startSystemResize(edges);
    } else if (Strip().contains(point)) {
        window->startSystemMove();
    }
}

void DialogFrame::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace kvento
