// The boleto message that the Caixa and Sicredi writers put in their message records: the
// bank's template (OBSERVACAO_BOLETO of its bank row) with the title's invoice, order,
// customer and agent, and the rebate sentence, in place of its placeholders. Every lookup
// runs on the library's own connection; a lookup that fails leaves its placeholder as it was
// and the message goes on, so a database problem never stops a remittance.
#pragma once

#include <QString>

#include <memory>

namespace praxo::remessa::mensagens {

// Where the template and the title's data are read. Each answers the empty text when there is
// no row or the value is null, and raises on a database error.
class FonteMensagens {
public:
    virtual ~FonteMensagens() = default;
    virtual QString Modelo(int codigoBanco) = 0;
    virtual QString NotaSaida(double chaveTitulo) = 0;
    virtual QString NumeroPedido(double chaveTitulo) = 0;
    // The customer's code and the agent's; no row gives two empty texts.
    virtual std::pair<QString, QString> ClienteRepresentante(double chaveTitulo) = 0;
};

// The library's connection, unless a source is set (the in-memory forms of the tests and the
// benchmark); null goes back to the database.
void SetFonteMensagens(std::shared_ptr<FonteMensagens> fonte);

QString MontaObservacaoBoleto(int codigoBanco, double chaveTitulo, double valorAbatimento);
QString BuscaNotaSaida(const QString& texto, double chaveTitulo);
QString BuscaNumeroPedido(const QString& texto, double chaveTitulo);
QString BuscaClienteRepresentante(const QString& texto, double chaveTitulo);
QString TextoAbatimento(const QString& texto, double valorAbatimento);

// An amount as Brazilian settings write it, whatever the machine's locale: thousands grouped
// by ".", "," and two decimals (2500.5 gives "2.500,50").
QString ValorBrasileiro(double valor);

// The statements, for the database tests.
QString SqlModelo(int codigoBanco);
QString SqlNotaSaida();
QString SqlNumeroPedido();
QString SqlClienteRepresentante();

} // namespace praxo::remessa::mensagens
