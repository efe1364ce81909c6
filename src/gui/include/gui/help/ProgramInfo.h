// The program's title and version as its windows show them.
#pragma once

#include <QString>

namespace zelkor {

// The program's title: the settings' application name and the caption of
// the message boxes that name no other.
inline const QString kProgramTitle = QStringLiteral("Zelkor");

// The version the build was configured with (the project's version).
struct ProgramVersion {
    int major = 0;
    int minor = 0;
};

ProgramVersion CurrentProgramVersion();

}  // namespace zelkor
