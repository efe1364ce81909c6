// The per-user settings kept in memory, for the tests and the benchmarks:
// the user's real settings are never read or written.
#pragma once

#include <QMap>
#include <QString>

#include "gui/platform/Interaction.h"

namespace zelkor::testing {

// Settings in memory; `values` holds "KEY" -> value of group SETUP.
class FakeSettingsStore final : public SettingsStore {
  public:
    QMap<QString, QString> values;

    QString Read(const QString& key, const QString& defaultValue) override {
        return values.value(key, defaultValue);
    }
    void Write(const QString& key, const QString& value) override { values.insert(key, value); }
};

}  // namespace zelkor::testing
