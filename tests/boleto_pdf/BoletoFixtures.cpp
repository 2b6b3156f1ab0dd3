/*
 * Supplies test titles with the beneficiary, payer, bank account and document data filled in,
 * varied by bank code and registered-collection flag, and runs outside programs while capturing
 * their output. The two halves are independent. A program that is not installed yields a default
 * result instead of an error, so callers look at started before they trust the exit code or
 * output.
 */
#include "BoletoFixtures.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>

namespace praxo::boleto::test {

TbqTitulo TituloExemplo(const QString& banco, int cobrancaRegistrada) {
    TbqTitulo t;
    // A reference into the title: filling conta fills the title's own bank account.
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "56";
    conta.NumeroConta = "1234567";
    conta.DigitoConta = "8";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "1234567";
    conta.DigitoContrato = "8";
    t.Cedente.Nome = QStringLiteral("Comércio de Peças Ávila Ltda");
    t.Cedente.RazaoSocial = QStringLiteral("Comércio de Peças Ávila Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "12345678";
    t.Cedente.CodigoCedente = "1234567";
    t.Cedente.DigitoCodigoCedente = "9";
    t.Cedente.Endereco.Rua = QStringLiteral("Rua das Indústrias");
    t.Cedente.Endereco.Numero = "100";
    t.Cedente.Endereco.CEP = "01310100";
    t.Cedente.Endereco.Bairro = QStringLiteral("Centro");
    t.Cedente.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Cedente.Endereco.Estado = "SP";
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = QStringLiteral("Avenida Brasil");
    t.Sacado.Endereco.Numero = "1500";
    t.Sacado.Endereco.Complemento = QStringLiteral("apto 12");
    t.Sacado.Endereco.CEP = "20040002";
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Rio de Janeiro");
    t.Sacado.Endereco.Estado = "RJ";
    t.NossoNumero = "12345678";
    // The output tests compare file names and captions that contain this number and the payer's
    // name, so changing either breaks them.
    t.NumeroDocumento = "NF10";
    t.Carteira = "09";
    t.Parcela = "001";
    t.DataJuliana = "1304";
    t.CobrancaRegistrada = cobrancaRegistrada;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = TDateTime::FromDate(QDate(2024, 5, 2));
    t.DataVencimento = TDateTime::FromDate(QDate(2024, 5, 10));
    // Given in cents: 123456 stands for 1.234,56.
    t.ValorDocumento = Currency::FromCents(123456);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};
    return t;
}

bool HasTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    ToolRun run;
    if (!HasTool(program)) return run;
    QProcess process;
    // Keeps the program's error messages out of run.output, which is read from standard output
    // alone.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    run.started = process.waitForStarted(10000);
    if (!run.started) return run;
    process.waitForFinished(60000);
    // A crashed program has no meaningful exit code, so it reports -1, the same value as one that
    // never started.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    return run;
}

} // namespace praxo::boleto::test
