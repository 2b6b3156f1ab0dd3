/*
 * Builds the whole log as one string, from the headings to the issue line, with columns made by
 * padding. Rows come out in the order given, and an empty list still yields the headings.
 */
#include "LogReport.h"

#include "records/FieldRules.h"

namespace praxo::pagamento {

QString TF_Relatorio_Log_Remessa_Pagfor(const LogReportHeader& header, const std::vector<LogRow>& rows) {
    QString out;
    out += QStringLiteral("Inconsistências Arquivo Remessa Pag-For\n");
    out += QStringLiteral("Empresa: ") + header.empresa + u'\n';
    out += QStringLiteral("Data Pagamento: ") + header.dataPagamento + u'\n';
    out += QStringLiteral("Número Pagamento: ") + header.numeroPagamento + u'\n';
    // A negative width pads on the right; longer text isn't cut. The rows and the indent of
    // continued lines depend on these same widths.
    out += QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("Chave"), -12)
               .arg(QStringLiteral("Título"), -20)
               .arg(QStringLiteral("Fornecedor"), -40)
               .arg(QStringLiteral("Observação"));
    for (const LogRow& r : rows) {
        const QString fornecedor = records::NumberText(r.codigoFornecedor) +
                                   (r.razaoSocial.isEmpty() ? QString() : QStringLiteral(" - ") + r.razaoSocial);
        // The observation stretches: its line breaks continue under its column.
        QString observacao = r.observacao;
        // The pair is replaced first, otherwise one \r\n would become two breaks.
        observacao.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // 75 spaces: three columns and the blank after each.
        observacao.replace(u'\n', QLatin1Char('\n') + QString(12 + 1 + 20 + 1 + 40 + 1, u' '));
        out += QStringLiteral("%1 %2 %3 %4\n")
                   .arg(records::NumberText(r.sequencialTituloPagar), -12)
                   .arg(r.numeroTitulo, -20)
                   .arg(fornecedor, -40)
                   .arg(observacao);
    }
    out += QStringLiteral("Emissão: %1    Página 1\n").arg(header.emissao);
    return out;
}

} // namespace praxo::pagamento
