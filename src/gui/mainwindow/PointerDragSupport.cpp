/*
 * Holds the mouse router used for dragging, plus two helpers that move text between the form's
 * numbered boxes and calculation data: one writes a computed text into the box an InputBox value
 * names, the other reads the three mole-fraction boxes as strings.
 */
#include "gui/mainwindow/PointerDragSupport.h"

#include <QEvent>

#include "gui/widgets/TextBox.h"
#include "gui/mainwindow/FormMain.h"

namespace zelkor {

void MouseRouter::Watch(QObject* control, int index) {
    controls_.emplace_back(control, index);
    control->installEventFilter(this);
}

// Press and double click both become Press; an event from a registered control is consumed and
// never reaches that control.
bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    MouseAction action;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            action = MouseAction::Press;
            break;
        case QEvent::MouseMove:
            action = MouseAction::Move;
            break;
        case QEvent::MouseButtonRelease:
            action = MouseAction::Release;
            break;
        default:
            return QObject::eventFilter(watched, event);
    }
    for (const auto& [control, index] : controls_) {
        if (control == watched) {
            handler_(index, action);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WriteInputBox(const FormMain& form, const BoxWrite& write) {
    // Each InputBox value maps to the form's box number; a value not listed in the switch leaves
    // the number at 1, so its text lands in box 1.
    int number = 1;
    switch (write.box) {
        case InputBox::Text1: number = 1; break;
        case InputBox::Text2: number = 2; break;
        case InputBox::Text3: number = 3; break;
        case InputBox::Text4: number = 4; break;
        case InputBox::Text5: number = 5; break;
        case InputBox::Text6: number = 6; break;
        case InputBox::Text15: number = 15; break;
    }
    // The text arrives as a std::string, which fromStdString reads as UTF-8.
    form.Text(number)->setText(QString::fromStdString(write.text));
}

CalculationInputs FractionTexts(const FormMain& form) {
    // Boxes 3, 4 and 5 hold the feed, distillate and bottoms fractions; the texts are taken
    // unparsed, and the other fields keep their defaults.
    CalculationInputs texts;
    texts.feed = form.Text(3)->text().toStdString();
    texts.distillate = form.Text(4)->text().toStdString();
    texts.bottoms = form.Text(5)->text().toStdString();
    return texts;
}

}  // namespace zelkor
