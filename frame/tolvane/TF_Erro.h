// Tolvane's error handler: every exception that escapes a screen or an export ends here.
// Ordinary errors are translated by the database into words for the user and shown in the
// error window with the raw text kept as technical information; errors of the on-line
// accounting ("CTB_ONLINE") show the accounting-inconsistency list instead.
#pragma once

#include <QString>

#include <exception>

namespace praxo {

class Session;

class TF_Erro {
public:
    explicit TF_Erro(Session& database) : database_(database) {}

    void Translate(const std::exception& e);

    // What the window shows, and the raw message of the last exception.
    const QString& MemoText() const { return memoText_; }
    const QString& sMensagemTecnica() const { return technical_; }
    // The text "Copiar informações técnicas" puts on the clipboard.
    QString TechnicalInformation() const;

private:
    void showTranslated(const QString& raw);
    void showAccountingInconsistencies();

    Session& database_;
    QString memoText_;
    QString technical_;
};

} // namespace praxo
