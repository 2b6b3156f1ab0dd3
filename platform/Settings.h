// Deployment settings (connection defaults, role name, device paths, time limits): never
// in the code. Read from the environment (PRAXO_<KEY>) first, then from the key=value file
// named by PRAXO_CONFIG.
#pragma once

#include <QString>

#include <limits>
#include <vector>

namespace praxo {

// Raises praxo::Error when PRAXO_CONFIG names a file that cannot be read.
QString Setting(const QString& key, const QString& defaultValue = {});
// A whole-number setting; raises praxo::Error naming the key when the value is not one.
qlonglong IntegerSetting(const QString& key, qlonglong defaultValue);
// For tests: overrides a setting for this process (empty value removes the override).
void OverrideSetting(const QString& key, const QString& value);

enum class SettingKind { Text, Integer };
struct KnownSetting {
    const char* key;   // without the PRAXO_ prefix
    SettingKind kind;
    // The values a whole-number setting may take; any other is refused.
    qlonglong minimum = std::numeric_limits<qlonglong>::min();
    qlonglong maximum = std::numeric_limits<qlonglong>::max();
};
// Every key the program reads.
const std::vector<KnownSetting>& KnownSettings();
// Checks the settings as a whole before any work: PRAXO_CONFIG readable, every key of the
// file known and well formed, every whole-number setting a number. Raises praxo::Error
// naming the file, the line or the key.
void CheckSettings();

// Keys whose values are secrets: never logged or shown.
bool IsSecretKey(const QString& key);
QString MaskSecret(const QString& key, const QString& value);

} // namespace praxo
