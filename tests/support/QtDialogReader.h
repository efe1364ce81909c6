// Reads Qt's own dialogs (message boxes, file and print dialogs) as the
// user sees them, for the tests of the texts Qt writes into them, and
// closes each as its Cancel or close box does. A dialog is read when it is
// shown and closed by an event posted then: its event loop handles posted
// events before timers, so the watchdog against stray modal windows never
// meets it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace zelkor::testing {

// Whether every text of `wanted` is among `shown` (a dialog's buttons or
// labels, in whatever order the desktop's button layout puts them).
inline ::testing::AssertionResult Shows(const QStringList& shown,
                                        std::initializer_list<const char*> wanted) {
    for (const char* text : wanted) {
        if (!shown.contains(QString::fromUtf8(text))) {
            return ::testing::AssertionFailure()
                   << "no \"" << text << "\" in \"" << shown.join("\", \"").toStdString() << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

class QtDialogReader final : public QObject {
  public:
    struct Dialog {
        QString className;
        QString title;
        QString text;         // a message box's message
        QStringList buttons;  // visible buttons' texts, without the shortcut marks
        QStringList labels;   // visible labels' texts, without the shortcut marks
    };

    QtDialogReader() { QApplication::instance()->installEventFilter(this); }
    ~QtDialogReader() override { QApplication::instance()->removeEventFilter(this); }
    QtDialogReader(const QtDialogReader&) = delete;
    QtDialogReader& operator=(const QtDialogReader&) = delete;

    std::vector<Dialog> dialogs;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || dialog == nullptr || !dialog->isWindow()) return false;
        Dialog seen{QString::fromLatin1(dialog->metaObject()->className()),
                    dialog->windowTitle(),
                    {},
                    {},
                    {}};
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) seen.text = box->text();
        // Read as the dialog lays itself out: a child not hidden on purpose
        // shows with it.
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isHidden() && !button->text().isEmpty())
                seen.buttons.append(WithoutMarks(button->text()));
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isHidden() && !label->text().isEmpty())
                seen.labels.append(WithoutMarks(label->text()));
        }
        dialogs.push_back(seen);
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }

  private:
    static QString WithoutMarks(QString text) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return text;
    }
};

}  // namespace zelkor::testing
