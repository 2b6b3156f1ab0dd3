/*
 * Turns one payment into the text fields of a cheque face and places them on the bank's form.
 * ImprimeFace formats the amount once and hands that text, together with the amount in words, to
 * ExtensoCheque, which returns the two lines to print. It does not check the layout itself, so
 * ValidaLayout has to accept the layout before the first face is printed.
 */
#include "ChequeFace.h"

#include "ChequeWords.h"

#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/TextPrinter.h"

namespace praxo::cheque {

QString NomeMes(int mes, bool capitais) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid QDate formats as empty text, whose month part converts to 0; this check then
    // gives a blank name instead of reading outside the table.
    if (mes < 1 || mes > 12)
        return {};
    const QString nome = QString::fromUtf8(nomes[mes - 1]);
    return capitais ? nome.toUpper() : nome;
}

QString NominalCheque(const QString& nominal) {
    return nominal.size() >= 55 ? nominal : nominal + QString(55 - nominal.size(), QLatin1Char('*'));
}

void ValidaLayout(const LayoutCheque& l) {
    // A form holding zero cheques would also break the page turning in ImprimeCheques, which waits
    // for the place counter to reach that number.
    if (l.quantidadeLinhas <= 0 || l.largura <= 0 || l.quantidadeCheques <= 0)
        throw Error(QStringLiteral("O banco %1 - %2 não tem o formulário de cheque cadastrado (quantidade de linhas, "
                                   "largura e quantidade de cheques).")
                        .arg(l.codigoBanco)
                        .arg(l.nome));
}

void ImprimeFace(TextPrinter& impressora, const LayoutCheque& l, const FaceCheque& c, int lugar,
                 const QString& cidade) {
    // Place 2 on a form with cheques 80 columns wide shifts the fields by 160 columns.
    const int offset = l.largura * lugar;
    const QString valor = FormatFloat(u"###,###,##0.00", c.valor);
    const LinhasExtenso extenso = ExtensoCheque(PalavrasDoValor(c.valor), c.imprimeValorExtenso, valor);
    // The pieces printed below are cut from fixed positions of this text: 05/03/2024 gives day 05
    // at 0, month 03 at 3 and year 2024 at 6.
    const QString data = c.data.toString(QStringLiteral("dd/MM/yyyy"));
    impressora.Imp(l.valor.linha, l.valor.coluna + offset, QLatin1Char('(') + valor + QLatin1Char(')'));
    impressora.Imp(l.extenso1.linha, l.extenso1.coluna + offset, extenso.linha1);
    impressora.Imp(l.extenso2.linha, l.extenso2.coluna + offset, extenso.linha2);
    impressora.Imp(l.nominal.linha, l.nominal.coluna + offset, NominalCheque(c.nominal));
    impressora.Imp(l.data.linha, l.data.coluna + offset,
                   cidade + QStringLiteral(", ") + data.left(2) + QStringLiteral("    ") +
                       NomeMes(data.mid(3, 2).toInt()));
    impressora.Imp(l.ano.linha, l.ano.coluna + offset, data.mid(6, 4));
}

} // namespace praxo::cheque
