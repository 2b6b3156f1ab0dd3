// "retorno-de-remessa": writes the Bradesco CNAB 400 return that pays every title of a
// CNAB 400 remittance, to rehearse the collection cycle (remittance -> return ->
// processing) on the demo data.
#include "Commands.h"

#include "collection/returns/RetornoDeRemessa.h"
#include "platform/Errors.h"
#include "platform/AsideFile.h"
#include "platform/InputFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("retorno-de-remessa");
constexpr double kMaiorValorPago = 99999999999.995;  // 13 digits of cents, rounded

int run(const CommandContext& context) {
    QString remessa, saida;
    OpcoesRetornoDeRemessa opcoes;
    opcoes.DataPagamento = QDate::currentDate();
    const QStringList& args = context.arguments;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            return UsageError(kName, QStringLiteral("a opção %1 precisa de um valor").arg(a));
        const QString v = args[++i];
        if (a == QLatin1String("--arquivo")) {
            remessa = v;
        } else if (a == QLatin1String("--saida")) {
            saida = v;
        } else if (a == QLatin1String("--data")) {
            opcoes.DataPagamento = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
            if (!opcoes.DataPagamento.isValid())
                return UsageError(kName, QStringLiteral("--data espera DD/MM/AAAA: %1").arg(v));
        } else if (a == QLatin1String("--pago")) {
            // DETALHE=VALOR: the amount paid for that title (1 = the first), e.g. 2=95,00
            const qsizetype igual = v.indexOf(QLatin1Char('='));
            bool okDetalhe = false, okValor = false;
            const int detalhe = v.left(igual).toInt(&okDetalhe);
            const double valor = QString(v.mid(igual + 1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okValor);
            if (igual < 0 || !okDetalhe || !okValor || detalhe < 1 || !(valor >= 0))
                return UsageError(kName, QStringLiteral("--pago espera DETALHE=VALOR, como 2=95,00: %1").arg(v));
            // The return's paid amount has 13 digits of cents: a larger one is refused, not
            // converted past the range of a whole number.
            if (valor >= kMaiorValorPago)
                return UsageError(kName, QStringLiteral("--pago: o valor %1 não cabe no campo do valor pago do retorno "
                                                        "(13 dígitos, até 99999999999,99)")
                                             .arg(v.mid(igual + 1)));
            opcoes.ValorPagoCentavos[detalhe] = qint64(valor * 100 + 0.5);
        } else {
            return UsageError(kName, QStringLiteral("opção desconhecida: %1").arg(a));
        }
    }
    if (remessa.isEmpty() || saida.isEmpty())
        return UsageError(kName, QStringLiteral("informe --arquivo (a remessa) e --saida"));
    CheckOutputTarget(saida);
    const QByteArray retorno = RetornoDeRemessa(ReadInputFile(remessa), opcoes);
    if (QFileInfo::exists(saida))
        throw Error(QStringLiteral("O arquivo \"%1\" já existe; nada foi escrito.").arg(saida));
    WriteFileAside(saida, retorno);
    std::printf("%s\n", QStringLiteral("retorno gravado em %1").arg(saida).toUtf8().constData());
    return ExitOk;
}

const RegisterCommand registration(
    kName, QStringLiteral("escreve o retorno Bradesco CNAB 400 que paga os títulos de uma remessa CNAB 400 (ensaio)"), run,
    CommandHelp{QStringLiteral("--arquivo REMESSA --saida ARQUIVO [--data DD/MM/AAAA] [--pago DETALHE=VALOR ...]"),
                {
                    {QStringLiteral("--arquivo REMESSA"), QStringLiteral("a remessa CNAB 400 enviada ao banco")},
                    {QStringLiteral("--saida ARQUIVO"), QStringLiteral("o retorno a escrever (não sobrescreve)")},
                    {QStringLiteral("--data DD/MM/AAAA"), QStringLiteral("data do pagamento e do crédito (hoje)")},
                    {QStringLiteral("--pago DETALHE=VALOR"), QStringLiteral("valor pago de um título (o do título)")},
                },
                QStringLiteral("praxo-host retorno-de-remessa --arquivo cb.rem --saida CB0101.RET"),
                {},
                {{QStringLiteral("--remessa"), QStringLiteral("--arquivo")}}});

} // namespace
} // namespace praxo::host
