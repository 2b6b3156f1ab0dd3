// The operations of the boleto web service on the receivable titles a screen hands over as
// rows: registration, the per-title print batch recorded on the title, one PDF of several
// boletos, and the remittance batch. Each runs synchronously and reports through the log
// the caller gives or through the dialog service.
#pragma once

#include "CorpoBoleto.h"
#include "LogPlugBoleto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace praxo {

class Dataset;
class Session;

// The two ways to the database: the host's session and the library's own connection (the
// host's session stands in when the caller has no connection of its own).
struct ConexoesPlugBoleto {
    Session& host;
    Session* propria = nullptr;
    Session& Propria() const { return propria ? *propria : host; }
};

// One boleto document of a title.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;     // "pb_" + issue date "dd-mm-yyyy" + "_" + integration id + ".pdf", made safe
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;  // the PDF document
};

// Registers the boleto of every title row (columns of the boleto map plus
// SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO and SEQ_CONTA_CORRENTE_DEFAULT).
void enviaBoletosPlugBoleto(const ConexoesPlugBoleto& cx, Dataset& titulos, const FonteObservacao& observacao,
                            LogPlugBoleto* log);
// Prints each registered title row through a print batch and records the document on the
// title: origin "TITULOS_RECEBER" always, "E-DOC" only for a title without a document yet.
// A print answer naming "FALHA" shows the service's reason and ends with a silent abort.
void imprimeBoletosPlugBoleto(const ConexoesPlugBoleto& cx, Dataset& titulos, const QString& modulo,
                              const QString& origem, const QString& justificativa);
// One PDF of all registered title rows, saved as pasta + "QUARLENDPlugBoleto.pdf" (beside the
// host program without a folder) and handed to the shell: acao "Print" prints, "Open" opens,
// anything else only saves. Answers the path saved.
QString solicitaPdfBoletos(const ConexoesPlugBoleto& cx, Dataset& titulos, const QString& acao, const QString& pasta,
                           LogPlugBoleto* log);
// Sends a remittance batch of integration ids for the remittance row. Manual mode saves the
// files the service returns (in pasta, or where the user chooses); automatic mode marks the
// row sent once the service accepted the batch. Every failed item is recorded.
void enviaRemessaPlugBoleto(const ConexoesPlugBoleto& cx, const QStringList& ids, qlonglong sequencialRemessa,
                            int empresa, bool automatico, const QString& pasta);

// Records a document on its title (host session); an insert error is shown and the caller
// goes on.
void gravaTituloReceberBoleto(Session& host, const TDadosBoleto& dados, const QString& modulo,
                              const QString& justificativa);
void gravaIntegracaoTitulo(Session& host, const QString& idIntegracao, double titulo, const QString& tipoRemessa);
// Whether a boleto in this situation (upper case) can be printed: every situation but
// "FALHA" and "REJEITADO".
bool situacaoSelecionavel(const QString& situacao);

// A name the service or the database gives, reduced to a base name of letters, digits,
// "-", "_" and "." with the fixed extension (".pdf" for documents): no folder, no hidden
// file, no other extension.
QString NomeArquivoSeguro(const QString& nome, const QString& extensao = QStringLiteral(".pdf"));
// Raises unless the bytes are a PDF document.
void ExigePdf(const QByteArray& bytes);

} // namespace praxo
