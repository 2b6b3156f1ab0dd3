// Returns of accounts that collect through the boleto web service: the bank's return file
// is uploaded to the service, which reconciles it with the boletos it registered; the
// processed return is read back by its protocol and written as return lines
// (PRAXO_FIN.ARQUIVO_RETORNO) through the two insert statements the caller prepares.
#pragma once

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace praxo {

class Dataset;
class HttpPlugBoleto;
class Query;
class Session;

// The return row in force (the caller's dataset): key, company, bank and account.
struct RetornoPlugBoleto {
    qlonglong sequencialRetorno = 0;
    int empresa = 0;
    int banco = 0;
    qlonglong conta = 0;
    // The company's bound of a paid amount against the title's (0 the default), asked once
    // for the return.
    double fatorLimitePago = 0;
    static RetornoPlugBoleto DaLinha(const Dataset& retorno);
};

// Uploads the return file and stores the protocol on the return row. A refusal of the
// service shows "Ocorreu o Erro " + its answer and ends silently; nothing is stored.
void enviaArquivoRetorno(const ConexoesPlugBoleto& cx, const Dataset& retorno, const QByteArray& arquivo);

// Reads the processed return of the return row and writes its lines: reconciled titles
// first, in the service's order, then the titles the service could not reconcile. A second
// query replaces the return's lines. Everything runs in one transaction on the statements'
// session: an error leaves the return's lines as they were.
void consultaRetornoPlugBoleto(const ConexoesPlugBoleto& cx, const Dataset& retorno, Query& conciliado,
                               Query& naoConciliado);

// One reconciled title: its boleto query and one line per movement. A refusal of the
// boleto query passes the title over.
void consultaTituloConciliado(const HttpPlugBoleto& http, Session& s, const RetornoPlugBoleto& r, const QString& id,
                              Query& conciliado);

QString buscaTokenRetorno(Session& s, qlonglong sequencialRetorno);
// The collection instruction of a movement code of the service; raises
// "Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto" without one.
int buscaInstrucaoPlugBoleto(Session& s, double ocorrencia);
// The title whose NUMERO_TITULO_BANCO is exactly the text; 0 when none.
double buscaTituloNumeroBanco(Session& s, const QString& nossoNumero);
void atualizaDespesasTitulo(Session& s, double valor, double titulo);
// The receivable title of a nosso número of a bank: by key, by its digits, by the number
// the bank prints, by the exact text; 0 when none.
double localizaTituloNossoNumero(Session& s, const QString& nossoNumero, double titulo, int banco);

// Amounts and dates as the service writes them: "1234,56" (a JSON number is taken as it
// is; empty and null read 0) and "dd/mm/yyyy" with an optional time. Raise naming the key.
double NumeroPlugBoleto(const QString& texto, const char* chave);
QDate DataPlugBoleto(const QString& texto, const char* chave);

} // namespace praxo
