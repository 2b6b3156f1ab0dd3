// A form's translation component: texts by key in Portuguese, Spanish and English, the
// active language chosen by number (1 Portuguese, the default).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace praxo {

struct TsiLang {
    int ActiveLanguage = 1;
    QMap<QString, QStringList> Strings;  // key -> {Portuguese, Spanish, English}

    // The key's text in the active language, Portuguese when that one is missing.
    QString GetText(const QString& key) const {
        const QStringList texts = Strings.value(key);
        if (ActiveLanguage >= 1 && ActiveLanguage <= texts.size())
            return texts.at(ActiveLanguage - 1);
        return texts.value(0);
    }
};

} // namespace praxo
