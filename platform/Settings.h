// Deployment settings (connection defaults, role name, role password, device paths):
// never in the code. Read from the environment (PRAXO_<KEY>) first, then from the
// key=value file named by PRAXO_CONFIG.
#pragma once

#include <QString>

namespace praxo {

QString Setting(const QString& key, const QString& defaultValue = {});
// For tests: overrides a setting for this process (empty value removes the override).
void OverrideSetting(const QString& key, const QString& value);

// Keys whose values are secrets: never logged or shown.
bool IsSecretKey(const QString& key);
QString MaskSecret(const QString& key, const QString& value);

} // namespace praxo
