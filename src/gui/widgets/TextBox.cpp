#include "gui/widgets/TextBox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zelkor {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::SetDecimalKeys(std::function<QString()> decimalSymbol) {
    decimalSymbol_ = std::move(decimalSymbol);
}

void TextBox::setText(const QString& text) {
    if (text == QLineEdit::text()) return;
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool returning = focusLeftWithWindow_;
    focusLeftWithWindow_ = false;
    // Coming back to the window where this box kept the focus, or leaving a
    // menu, is not the user choosing the box: the selection stays as it was
    // and nothing is reported. A click into an inactive window focuses the
    // box through the window's activation and counts as choosing it.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (event->reason() == Qt::ActiveWindowFocusReason && returning) return;
    selectAll();
    // The click that gave the focus would place the caret and drop the
    // selection on release; the release selects everything again.
    selectAllOnRelease_ = QGuiApplication::mouseButtons() != Qt::NoButton;
    emit FocusReceived();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    focusLeftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason;
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectAllOnRelease_ && !hasSelectedText()) selectAll();
    selectAllOnRelease_ = false;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EnterPressed();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (decimalSymbol_ && (typed == QLatin1String(",") || typed == QLatin1String("."))) {
        const QString symbol = decimalSymbol_();
        const int key = symbol == QLatin1String(",")   ? Qt::Key_Comma
                        : symbol == QLatin1String(".") ? Qt::Key_Period
                                                       : Qt::Key_unknown;
        QKeyEvent replaced(event->type(), key, event->modifiers(), symbol, event->isAutoRepeat(),
                           static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace zelkor
