// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame the program draws round its dialogs where Qt would draw its own: on Wayland,
// under a compositor that frames no window (no server-side decorations).

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace kvento {

// Whether Qt draws the frames of the program's windows itself. Only on Wayland does a
// client frame its own windows, and there only where the compositor frames none: Qt's
// decoration then gives a shown window frame margins, while a compositor's frame leaves
// them zero. Under X11 the window manager frames every window, whatever the margins.
bool QtDrawsFrames(const QString& platformName, const QMargins& shownWindowFrameMargins);

// Asked before a dialog's window is made, of the window the dialog belongs to, already
// shown: only a shown window tells how it is framed. Whether the dialog is to have the
// program's own frame.
using OwnFrameRule = std::function<bool(const QWidget& owner)>;

// The rule on the screen: QtDrawsFrames for the owner's window on this platform.
bool QtDrawsFramesOf(const QWidget& owner);

// The flags of the dialogs' windows: a title and a close button, no minimise or maximise
// button wherever the window system honours the flags.
inline constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Qt's decoration draws minimise, maximise and close buttons and acts on them whatever a
// window's flags say, so a dialog framed by it could be maximised. A dialog given this
// frame is made frameless and draws one of its own: a strip with the window's title and
// a close button, a thin border, in the palette's colours. A press-drag on the strip
// moves the window; on the border of a resizable dialog, it resizes it. The close button
// closes the dialog as the window system's close box does (a close event).
//
// The frame lies round the dialog's client area, which keeps its size: it becomes the
// dialog's contents margins, within which a layout lays out the controls; the controls
// of a dialog without a layout move by the frame's top left, and a fixed size grows by
// the frame. Made before the dialog's window is (its flags change), a child of it, it
// takes no focus and no part in the dialog's keys.
class DialogFrame : public QWidget {
    Q_OBJECT

public:
    explicit DialogFrame(QWidget& dialog);

    // The frame's widths round the client area, for this font.
    static QMargins MarginsFor(const QFont& font);

    // In the dialog's coordinates: the title strip, and the client area within the frame.
    QRect Strip() const;
    QRect ClientArea() const;

    QLabel* Title() const { return title_; }
    QAbstractButton* CloseButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void FollowDialog();
    void ShowTitle();
    // The edges of the window a press at this point would resize: none on the strip,
    // none where the dialog's size is fixed.
    Qt::Edges EdgesAt(const QPoint& point) const;

    QWidget& dialog_;
    QMargins margins_;
    QLabel* title_;
    QAbstractButton* close_;
};

}  // namespace kvento
