#include "BenchmarkWindow.h"

#include <QMap>
#include <QString>
#include <memory>

#include "gui/platform/Interaction.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/mainwindow/McCabe.h"

namespace {

class MemorySettings final : public zelkor::SettingsStore {
  public:
    QString Read(const QString& key, const QString& defaultValue) override {
        return values_.value(key, defaultValue);
    }
    void Write(const QString& key, const QString& value) override { values_.insert(key, value); }

  private:
    QMap<QString, QString> values_;
};

}  // namespace

zelkor::FormMain& BenchmarkWindow() {
    static zelkor::FormMain* form = [] {
        zelkor::SetSettingsStore(std::make_unique<MemorySettings>());
        zelkor::McCabe& shared = zelkor::McCabe::Instance();
        shared.Idioma = QStringLiteral("ENG");
        return new zelkor::FormMain(shared);
    }();
    return *form;
}
