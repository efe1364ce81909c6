// A single-line text box of the main window's input panel: selects its whole
// text when it gets the focus, can turn a typed "," or "." into the user's
// decimal symbol, and reports Enter. Its change notification is QLineEdit's
// textChanged, which stays silent when the box is written with the text it
// already holds (the start-up and the calculation rely on that). A text the
// program writes shows from its start, as typing would after Home.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

namespace zelkor {

class TextBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit TextBox(QWidget* parent = nullptr);

    // From now on a typed "," or "." enters `decimalSymbol()` instead.
    void SetDecimalKeys(std::function<QString()> decimalSymbol);

    // Writes `text` with the caret before its first character, so a text
    // wider than the box shows its start ("-15.045", not "15.045"). Writing
    // the text the box already holds changes nothing, not even the caret,
    // and repaints nothing. Hides QLineEdit::setText for every write through
    // a TextBox.
    void setText(const QString& text);

  signals:
    // The user moved the focus here (GotFocus); the text is already selected.
    void FocusReceived();
    // Enter or Return was pressed; the key still reaches the box afterwards.
    void EnterPressed();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<QString()> decimalSymbol_;  // empty: "," and "." pass unchanged
    bool selectAllOnRelease_ = false;   // a click gave the focus: keep the whole text selected
    bool focusLeftWithWindow_ = false;  // the box lost the focus because its window did
};

}  // namespace zelkor
