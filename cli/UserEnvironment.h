#pragma once

#include "core/NumberFormat.h"
#include "persistence/SettingsStore.h"

#include <memory>
#include <string>

namespace quellix {

// What a command line run takes from the user's session: the number format and today's date of the
// system locale, and the user's settings store.
struct UserEnvironment {
    NumberFormat format;
    std::string today;
    std::unique_ptr<SettingsStore> settings;
};

UserEnvironment LoadUserEnvironment();

} // namespace quellix
