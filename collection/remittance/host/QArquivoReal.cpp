/*
 * Gives two datasets a Fetch closure that runs their statement on the session, then opens the one
 * that the writer's name selects. The binding has to come first, since opening relies on that
 * closure.
 */
#include "QArquivoReal.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Session.h"

namespace praxo::remessa {

QString SqlArquivoReal() {
    return QStringLiteral(
        "SELECT * FROM praxo_fin.vw_arquivo_real\n"
        " WHERE sequencial_remessa = :SEQUENCIAL_REMESSA\n"
        " ORDER BY ordem_linha");
}

QString SqlArquivoItau() {
    return QStringLiteral(
        "SELECT * FROM praxo_fin.vw_arquivo_itau\n"
        " WHERE sequencial_remessa = :SEQUENCIAL_REMESSA\n"
        " ORDER BY ordem_linha");
}

namespace {

void ligaConsulta(TFormQuery& query, Session& session, const QString& sql) {
    // The closure keeps this pointer and its own copy of the statement, so the session must
    // outlive every fetch of the dataset.
    Session* s = &session;
    query.Fetch = [s, sql](TFormQuery& self) {
        PgResult result = s->Run(sql, self.Parameters.Only(TranslateNamedParameters(sql).names));
        LoadResult(self, result);
    };
}

void abre(TFormQuery& query, qlonglong sequencialRemessa) {
    query.Close();
    query.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), sequencialRemessa);
    query.Open();
}

} // namespace

void LigaConsultasAntigas(TF_ArquivoRemessaDetalhe& form, Session& session) {
    ligaConsulta(form.Q_ArquivoReal, session, SqlArquivoReal());
    ligaConsulta(form.Q_ArquivoItau, session, SqlArquivoItau());
}

void AbreConsultaDoGerador(TF_ArquivoRemessaDetalhe& form, const QString& gerador, qlonglong sequencialRemessa) {
    // Spaces around the name are dropped but case counts: " ex_gera_remessa_cobranca_itau " opens
    // Q_ArquivoItau, the same name in capitals opens nothing and raises no error.
    const QString nome = gerador.trimmed();
    if (nome == QLatin1String("ex_gera_remessa_cobranca_real"))
        abre(form.Q_ArquivoReal, sequencialRemessa);
    else if (nome == QLatin1String("ex_gera_remessa_cobranca_itau"))
        abre(form.Q_ArquivoItau, sequencialRemessa);
}

} // namespace praxo::remessa
