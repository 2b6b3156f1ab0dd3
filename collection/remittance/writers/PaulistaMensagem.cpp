/*
 * Fetches a title's latest boleto message, from a replaceable source or the database, and spreads
 * a message over the instruction lines.
 */
#include "PaulistaMensagem.h"

#include "collection/remittance/LibraryConnection.h"

#include "database/Query.h"
#include "routines/text/BankNumbers.h"

namespace praxo::remessa::paulista {
namespace {

FonteMensagens& fonte() {
    static FonteMensagens f;
    return f;
}

std::optional<QString> doBanco(double chaveTitulo) {
    Query query(RequireLibraryConnection(), QStringLiteral("TT"));
    query.SQL = SqlMensagemBoleto();
    query.ParamByName(QStringLiteral("SEQ_TIT"), chaveTitulo);
    query.Open();
    // No row gives nullopt, which the caller can tell from a message that exists but is empty.
    if (query.IsEmpty())
        return std::nullopt;
    query.First();
    return query.FieldByName(QStringLiteral("MENSAGEM_COMPLETA")).AsString();
}

} // namespace

void SetFonteMensagens(FonteMensagens f) { fonte() = std::move(f); }

std::optional<QString> UltimaMensagemBoleto(double chaveTitulo) {
    return fonte() ? fonte()(chaveTitulo) : doBanco(chaveTitulo);
}

QString SqlMensagemBoleto() {
    // Newest first, with the sequence number settling equal dates, because the caller reads just
    // the first row.
    return QStringLiteral(
        "SELECT TT.LINHA_INSTRUCAO_1, TT.LINHA_INSTRUCAO_2, TT.LINHA_INSTRUCAO_3, TT.LINHA_INSTRUCAO_4,\n"
        "       TT.LINHA_INSTRUCAO_5, TT.LINHA_INSTRUCAO_6, TT.LINHA_INSTRUCAO_7, TT.LINHA_INSTRUCAO_8,\n"
        "       TT.MENSAGEM_COMPLETA\n"
        "  FROM PRAXO_FIN.TITULO_RECEBER_BOLETO TT\n"
        " WHERE TT.SEQUENCIAL_TITULO_RECEBER = :SEQ_TIT\n"
        " ORDER BY TT.DATA_CRIACAO DESC, TT.SEQUENCIAL_TITULO_RECEBER_BOLETO DESC");
}

void SeparaLinhasInstrucao(const QString& mensagem, LinhasInstrucao& linhas) {
    QString texto = mensagem;
    texto.replace(QLatin1Char('\r'), QLatin1Char('*'));
    texto.replace(QLatin1Char('\n'), QLatin1Char('*'));
    // Makes CR LF one separator: "A\r\nB" becomes "A**B", then "A*B". An asterisk typed in the
    // message separates too.
    texto.replace(QStringLiteral("**"), QStringLiteral("*"));
    QStringList partes;
    SeparaLista(QLatin1Char('*'), texto, partes);
    for (const QString& parte : partes)
        for (QString& linha : linhas)
            if (linha.isEmpty()) {
                // Lines already filled are kept, and parts beyond the last empty line are dropped.
                // An empty part leaves its line free for the next part.
                linha = parte;
                break;
            }
}

} // namespace praxo::remessa::paulista
