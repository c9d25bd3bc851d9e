#pragma once

#include "core/NumberFormat.h"
#include "persistence/SettingsStore.h"

#include <memory>
#include <string>

namespace quellix {

// What a command line run takes from the user's session: the number format of the system locale and
// the user's settings store.
struct UserEnvironment {
    NumberFormat format;
    std::unique_ptr<SettingsStore> settings;
};

UserEnvironment LoadUserEnvironment();

// Today's date in the system locale's short format, as files and reports are dated.
std::string TodayInUserFormat();

} // namespace quellix
