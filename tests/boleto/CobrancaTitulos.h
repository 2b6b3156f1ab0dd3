// The two titles of the hand-built CNAB files in tests/data/cobranca, and small helpers of
// the collection batch suites.
#pragma once

#include "boleto/engine/model/TbqCobranca.h"
#include "boleto/engine/model/TbqTitulo.h"

#include "platform/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace cobranca_teste {

using namespace praxo::boleto;

// Runs f and returns the message of the praxo::Error it throws, or an empty string when it ends
// normally. Any other exception passes through and fails the test that called it.
inline QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const praxo::Error& e) {
        return e.message();
    }
    return {};
}

// Takes day, month, year, the order dates are written in the files, while QDate wants year, month,
// day.
inline TDateTime dia(int d, int m, int a) { return TDateTime::FromDate(QDate(a, m, d)); }

// The beneficiary shared by both titles; only the bank varies. DigitoCodigoCedente is left unset,
// which the report shows as a dash with nothing after it.
inline void cedente(TbqTitulo& t, const QString& banco) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.Nome = "Empresa Exemplo Ltda";
    t.Cedente.CodigoCedente = "654321";
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = "56789";
    conta.DigitoConta = "0";
}

// A person paying on registration day, with interest and no discount.
inline TbqTitulo tituloA(const QString& banco) {
    TbqTitulo t;
    cedente(t, banco);
    t.SeuNumero = "SN0001";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "DOC001";
    t.TipoOcorrencia = toRemessaRegistrar;
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.EmissaoBoleto = ebClienteEmite;
    t.DataDocumento = dia(1, 12, 2026);
    t.DataVencimento = dia(15, 1, 2027);
    // Interest starts on the day after the due date.
    t.DataMoraJuros = dia(16, 1, 2027);
    // Equal to the due date, so there are zero days between due date and protest, against the five
    // of tituloB.
    t.DataProtesto = t.DataVencimento;
    t.ValorDocumento = Currency::Parse("1234.56");
    t.ValorMoraJuros = Currency::Parse("0.41");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após"), QStringLiteral("o vencimento")};
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    // Accented on purpose for the tests: the name, the city and the instructions hold letters that
    // UTF-8 would write in two bytes.
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "100";
    t.Sacado.Endereco.Complemento = "Apto 12";
    t.Sacado.Endereco.Bairro = "Centro";
    // Only the first five digits, while tituloB has all eight, so both lengths are exercised.
    t.Sacado.Endereco.CEP = "01310";
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = "SP";
    return t;
}

// A firm, with discount, IOF, abatement, protest after 5 days and write-off after 30.
inline TbqTitulo tituloB(const QString& banco) {
    TbqTitulo t;
    cedente(t, banco);
    t.SeuNumero = "SN0002";
    // Two digits against the eight of tituloA, so a field of fixed width has to be padded.
    t.NossoNumero = "42";
    t.Carteira = "109";
    t.NumeroDocumento = "DOC002";
    t.TipoOcorrencia = toRemessaProtestar;
    t.EspecieDocumento = edNotaPromissoria;
    t.AceiteDocumento = adSim;
    t.EmissaoBoleto = ebBancoEmite;
    t.DataDocumento = dia(2, 12, 2026);
    t.DataVencimento = dia(28, 2, 2027);
    t.DataDesconto = dia(20, 2, 2027);
    // Files count days rather than dates here: from 28/02/2027 to 05/03/2027 are 5, and to
    // 30/03/2027, the write-off, are 30.
    t.DataProtesto = dia(5, 3, 2027);
    t.DataBaixa = dia(30, 3, 2027);
    t.ValorDocumento = Currency::Parse("99.9");
    t.ValorDesconto = Currency::Parse("5");
    t.ValorIOF = Currency::Parse("0.10");
    t.ValorAbatimento = Currency::Parse("1.50");
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "11222333000181";
    t.Sacado.Nome = QStringLiteral("Comércio Ação Ltda");
    t.Sacado.Endereco.Rua = "Av. Brasil";
    t.Sacado.Endereco.Numero = "2000";
    t.Sacado.Endereco.Bairro = QStringLiteral("Jardim América");
    t.Sacado.Endereco.CEP = "20040002";
    t.Sacado.Endereco.Cidade = "Rio de Janeiro";
    t.Sacado.Endereco.Estado = "RJ";
    return t;
}

// The batch of the hand-built remittances: file 7 of 17/12/2026 14:30:05.
inline void preencher(TbqCobranca& c, const QString& banco) {
    c.NumeroArquivo = 7;
    c.DataArquivo = TDateTime::FromDateTime(QDateTime(QDate(2026, 12, 17), QTime(14, 30, 5)));
    c.Titulos().Add(tituloA(banco));
    c.Titulos().Add(tituloB(banco));
}

// PRAXO_COBRANCA_DATA has to be defined as a string literal, because it is joined with the slash
// at compile time.
inline QString caminho(const char* nome) { return QStringLiteral(PRAXO_COBRANCA_DATA "/") + QLatin1String(nome); }

// Splits the file with the engine's own CarregarLinhas. A file that can't be opened gives an empty
// list, so compare with the expected lines instead of looping over the result.
inline QStringList linhasDe(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return CarregarLinhas(f.readAll());
}

// WriteOnly replaces whatever the file held. The QFile is closed when it goes out of scope, so the
// bytes are on disk before the caller reads them.
inline void gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Where two lines first differ, for a readable message: "posição 63: \"1234\" / \"1235\"".
inline std::string diferenca(const QString& obtida, const QString& esperada) {
    // Stops at the first different character or at the end of the shorter line, so a line that is
    // merely cut short is reported at the column after its last one.
    qsizetype i = 0;
    while (i < obtida.size() && i < esperada.size() && obtida[i] == esperada[i]) ++i;
    // Both ends reached together means the lines are equal, and the empty result says so.
    if (i == obtida.size() && i == esperada.size()) return {};
    // Columns count from 1, as in the record tables. Both excerpts go in by a single arg call, so
    // a percent sign with a digit inside the first can't be taken for the place of the second.
    return QStringLiteral("posição %1: \"%2\" / esperado \"%3\"")
        .arg(i + 1)
        .arg(obtida.mid(i, 20), esperada.mid(i, 20))
        .toStdString();
}

} // namespace cobranca_teste
