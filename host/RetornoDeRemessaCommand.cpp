// "retorno-de-remessa": writes the Bradesco CNAB 400 return that pays every title of a
// CNAB 400 remittance, to rehearse the collection cycle (remittance -> return ->
// processing) on the demo data.
#include "CommandOptions.h"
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
// Half a cent under 100 billion: from here on, rounding to cents gives 10000000000000, which has
// 14 digits.
constexpr double kMaiorValorPago = 99999999999.995;  // 13 digits of cents, rounded

struct Options {
    QString remessa, saida;
    // Filled in by the handlers of --data and --pago while the arguments are parsed.
    OpcoesRetornoDeRemessa opcoes;
};

// DETALHE=VALOR: the amount paid for that title (1 = the first), e.g. 2=95,00.
bool pago(Options& o, const QString& v, QString& problem) {
    const qsizetype igual = v.indexOf(QLatin1Char('='));
    bool okDetalhe = false, okValor = false;
    // Without a '=', igual is -1: left(-1) and mid(0) both return the whole text, so a plain "5"
    // would pass as title 5 paid 5. Only the igual < 0 test below turns it away.
    const int detalhe = v.left(igual).toInt(&okDetalhe);
    const double valor = QString(v.mid(igual + 1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okValor);
    if (igual < 0 || !okDetalhe || !okValor || detalhe < 1 || !(valor >= 0)) {
        problem = QStringLiteral("--pago espera DETALHE=VALOR, como 2=95,00: %1").arg(v);
        return false;
    }
    // The return's paid amount has 13 digits of cents: a larger one is refused, not
    // converted past the range of a whole number.
    if (valor >= kMaiorValorPago) {
        problem = QStringLiteral("--pago: o valor %1 não cabe no campo do valor pago do retorno (13 dígitos, até 99999999999,99)")
                      .arg(v.mid(igual + 1));
        return false;
    }
    // The half cent rounds where the cast would truncate: 0,29 times 100 is 28.999... in binary,
    // and still gives 29. Repeating a title number overwrites its earlier amount.
    o.opcoes.ValorPagoCentavos[detalhe] = qint64(valor * 100 + 0.5);
    return true;
}

const OptionTable<Options> kOptions{{
    Text(QStringLiteral("--arquivo"), QStringLiteral("REMESSA"), &Options::remessa, QStringLiteral("a remessa CNAB 400 enviada ao banco"))
        .Renamed(QStringLiteral("--remessa")),
    Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Options::saida, QStringLiteral("o retorno a escrever (não sobrescreve)")),
    Value<Options>(QStringLiteral("--data"), QStringLiteral("DD/MM/AAAA"), QStringLiteral("data do pagamento e do crédito (hoje)"),
                   [](Options& o, const QString& v, QString&) {
                       o.opcoes.DataPagamento = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
                       // A date off the calendar, such as 31/02/2025, parses to an invalid QDate
                       // and is refused here.
                       return o.opcoes.DataPagamento.isValid();
                   })
        .Refusing(QStringLiteral("%1 espera DD/MM/AAAA: %2")),
    Value<Options>(QStringLiteral("--pago"), QStringLiteral("DETALHE=VALOR"), QStringLiteral("valor pago de um título (o do título)"), pago)
        .Repeatable(),
}};

int run(const CommandContext& context) {
    Options o;
    // Set before parsing, so that a --data given by the user replaces it.
    o.opcoes.DataPagamento = QDate::currentDate();
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    const QString& remessa = o.remessa;
    const QString& saida = o.saida;
    const OpcoesRetornoDeRemessa& opcoes = o.opcoes;
    if (remessa.isEmpty() || saida.isEmpty())
        return UsageError(kName, QStringLiteral("informe --arquivo (a remessa) e --saida"));
    CheckOutputTarget(saida);
    // The whole return is built in memory first: an error thrown while reading or converting the
    // remittance comes before anything is written.
    const QByteArray retorno = RetornoDeRemessa(ReadInputFile(remessa), opcoes);
    if (QFileInfo::exists(saida))
        throw Error(QStringLiteral("O arquivo \"%1\" já existe; nada foi escrito.").arg(saida));
    WriteFileAside(saida, retorno);
    std::printf("%s\n", QStringLiteral("retorno gravado em %1").arg(saida).toUtf8().constData());
    return ExitOk;
}

// Has to stay below kName and kOptions: statics of one source file are initialised in order of
// definition, and this one reads both.
const RegisterCommand registration(
    kName, QStringLiteral("escreve o retorno Bradesco CNAB 400 que paga os títulos de uma remessa CNAB 400 (ensaio)"), run,
    CommandHelp{QStringLiteral("--arquivo REMESSA --saida ARQUIVO [--data DD/MM/AAAA] [--pago DETALHE=VALOR ...]"),
                kOptions.Help(),
                QStringLiteral("praxo-host retorno-de-remessa --arquivo cb.rem --saida CB0101.RET"),
                {},
                kOptions.Renamed()});

} // namespace
} // namespace praxo::host
