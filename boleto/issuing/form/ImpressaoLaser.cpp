// The issuing form's hidden print button: the boletos of the invoices in key list 9 go
// straight from the engine to the preview or the printer. Each title gets its nosso número
// (committed) like an issued boleto, but nothing else is kept: no PDF, no stored boleto,
// no typeable line on the title, no homologation check and no e-mail.
#include "TF_eDocImpressaoBoleto.h"

#include "boleto/engine/layouts/BoletoOperacoes.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "routines/files/PdfMerge.h"

namespace praxo::boleto {

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick() {
    Emitidos.clear();
    Falhas.clear();
    Avisos.clear();
    Query q(session_, QStringLiteral("Q_Impressao_Boleto_Laser"));
    abreTitulos(q, true, QStringLiteral(" ORDER BY t.nota_saida "), DataHoraServidor(session_), 0);
    // The first title's bank and account are checked whatever its supplier authorisation.
    verificaPrimeiroTitulo(q, true);
    InstalaPDFSplitMerge(false);
    abreParametros(q);
    percorreTitulos(q, [this](const Dataset& t) { imprimeLaser(t); });
    if (Falhas.empty())
        return;
    QStringList linhas;
    for (const Falha& f : Falhas)
        linhas << QStringLiteral("Título %1: %2").arg(QString::number(f.titulo, 'f', 0), f.mensagem);
    report(linhas.join(u'\n'));
}

void TF_eDocImpressaoBoleto::imprimeLaser(const Dataset& t) {
    const double titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // The number is the title's own: committed with it, before the boleto goes out.
    QString numeroBoleto;
    DadosAgencia agencia;
    {
        Transaction tx(session_);
        agencia = leDadosAgencia(t);
        numeroBoleto = preparaNossoNumero(t);
        tx.Commit();
    }
    ContextoPreenchimento c = contextoModelo(t, 0, numeroBoleto, agencia);
    c.impressaoLaser = true;
    // The delivery receipt follows the financial parameters of the title's own company.
    const QVariant comprovante =
        session_.SelectValue(QStringLiteral("SELECT imprime_comprovante_entrega FROM praxo_fin.parametros\n"
                                            " WHERE codigo_empresa = :CODIGO_EMPRESA"),
                             {{QStringLiteral("CODIGO_EMPRESA"), t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    c.imprimeComprovanteEntrega = comprovante.isValid() ? QVariant(comprovante.toInt()) : QVariant();
    c.observacao = [&](TbqTitulo& m) {
        QString texto;  // the form's observation field keeps the issuing's only
        return observacaoNoModelo(m, t, 0, c.observacaoValorAbatimento, c.observacaoDiasProtesto, texto);
    };
    TbqTitulo modelo;
    PreencheModelo(modelo, t, c);
    if (Imprimir == 0)
        boleto::Visualizar(modelo);
    else
        boleto::Imprimir(modelo);
    Emitidos.push_back({titulo, QString(), QString(), false});
}

} // namespace praxo::boleto
