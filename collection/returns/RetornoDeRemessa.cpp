#include "RetornoDeRemessa.h"

#include "platform/Errors.h"

#include <QList>

#include <vector>

namespace praxo {

namespace {

constexpr int kLargura = 400;

// Where a value goes in a record: 1-based position, width, and either a fixed text, a
// slice of the remittance detail, or a value of this return ('N' zero-padded number).
struct Campo {
    int inicio;
    int largura;
    enum class De { Fixo, Remessa, Valor } de;
    const char* texto;       // Fixo: the text; Valor: the value's name
    int inicioRemessa = 0;   // Remessa: where the slice starts in the remittance detail
};

using C = Campo::De;

const std::vector<Campo> kCabecalho = {
    {1, 19, C::Fixo, "02RETORNO01COBRANCA"},
    {27, 20, C::Remessa, nullptr, 27},     // company code at the bank
    {47, 30, C::Remessa, nullptr, 47},     // company name
    {77, 3, C::Fixo, "237"},
    {80, 15, C::Fixo, "BRADESCO"},
    {95, 6, C::Valor, "data"},
    {380, 6, C::Valor, "data"},
    {395, 6, C::Valor, "sequencia"},
};

const std::vector<Campo> kDetalhe = {
    {1, 1, C::Fixo, "1"},
    {2, 36, C::Remessa, nullptr, 2},       // company identification and account
    {38, 25, C::Remessa, nullptr, 38},     // "seu número": account and title keys
    {71, 12, C::Remessa, nullptr, 71},     // nosso número and its digit
    {109, 2, C::Valor, "ocorrencia"},
    {111, 6, C::Valor, "data"},
    {117, 10, C::Remessa, nullptr, 111},   // document number
    {147, 6, C::Remessa, nullptr, 121},    // due date
    {153, 13, C::Remessa, nullptr, 127},   // title value
    {254, 13, C::Valor, "pago"},
    {296, 6, C::Valor, "data"},
    {395, 6, C::Valor, "sequencia"},
};

const std::vector<Campo> kTrailer = {
    {1, 4, C::Fixo, "9201"},
    {5, 3, C::Fixo, "237"},
    {395, 6, C::Valor, "sequencia"},
};

QByteArray registro(const std::vector<Campo>& campos, const QByteArray& remessa,
                    const std::map<QByteArray, QByteArray>& valores) {
    QByteArray linha(kLargura, ' ');
    for (const Campo& c : campos) {
        QByteArray v;
        switch (c.de) {
        case C::Fixo: v = c.texto; break;
        case C::Remessa: v = remessa.mid(c.inicioRemessa - 1, c.largura); break;
        case C::Valor: v = valores.at(c.texto); break;
        }
        linha.replace(c.inicio - 1, c.largura, v.leftJustified(c.largura, ' ', true));
    }
    return linha;
}

// A whole number in its field; one the field cannot hold is refused, never cut.
QByteArray numero(qint64 v, int largura, const char* campo) {
    const QByteArray digitos = QByteArray::number(v);
    if (v < 0 || digitos.size() > largura)
        throw Error(QStringLiteral("O %1 %2 não cabe nas %3 posições do campo: nada foi escrito.")
                        .arg(QString::fromUtf8(campo), QString::fromLatin1(digitos))
                        .arg(largura));
    return digitos.rightJustified(largura, '0');
}

} // namespace

QByteArray RetornoDeRemessa(const QByteArray& remessa, const OpcoesRetornoDeRemessa& opcoes) {
    QList<QByteArray> linhas = remessa.split('\n');
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].endsWith('\r'))
            linhas[i].chop(1);
        if (linhas[i].size() != kLargura)
            throw Error(QStringLiteral("Linha %1 da remessa tem %2 caracteres; uma remessa CNAB 400 tem %3.")
                            .arg(i + 1)
                            .arg(linhas[i].size())
                            .arg(kLargura));
    }
    if (linhas.isEmpty() || !linhas.first().startsWith("01REMESSA"))
        throw Error(QStringLiteral("Linha 1 da remessa não é o cabeçalho de uma remessa CNAB 400 (\"01REMESSA\")."));
    if (!opcoes.DataPagamento.isValid())
        throw Error(QStringLiteral("Informe a data de pagamento do retorno."));

    const QByteArray data = opcoes.DataPagamento.toString(QStringLiteral("ddMMyy")).toLatin1();
    QByteArray saida;
    int sequencia = 1;
    auto escreve = [&](const QByteArray& linha) {
        saida += linha;
        saida += "\r\n";
        ++sequencia;
    };
    escreve(registro(kCabecalho, linhas.first(), {{"data", data}, {"sequencia", numero(sequencia, 6, "número do registro")}}));
    int detalhe = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QByteArray& l = linhas[i];
        if (!l.startsWith('1'))
            continue;   // only the title records ("1") get an answer
        ++detalhe;
        bool ok = false;
        const qint64 valorTitulo = l.mid(126, 13).toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("Linha %1 da remessa: o valor do título (posição 127) \"%2\" não é número.")
                            .arg(i + 1)
                            .arg(QString::fromLatin1(l.mid(126, 13))));
        const auto pago = opcoes.ValorPagoCentavos.find(detalhe);
        const qint64 valorPago = pago != opcoes.ValorPagoCentavos.end() ? pago->second : valorTitulo;
        escreve(registro(kDetalhe, l,
                         {{"ocorrencia", opcoes.Ocorrencia},
                          {"data", data},
                          {"pago", numero(valorPago, 13, "valor pago em centavos")},
                          {"sequencia", numero(sequencia, 6, "número do registro")}}));
    }
    escreve(registro(kTrailer, linhas.first(), {{"sequencia", numero(sequencia, 6, "número do registro")}}));
    return saida;
}

} // namespace praxo
