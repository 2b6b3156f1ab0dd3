// Finding the receivable title of a return line: by its key, by the digits of the bank's
// number, by the number as the bank's remittance writer formats it; and the factoring
// identifier. Answered from the reading's titles while a reader reads a file, from the
// library's session otherwise.
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

#include <climits>

namespace praxo {

using namespace consulta;

// Three outcomes, and the caller depends on the difference: no value means the titles in memory
// cannot settle the search, so the statements must run; 0 means the search was complete and found
// no title; any other number is the title's key. The steps keep the order of those in
// LocalizaSequencialTitulo, so that both paths choose the same title.
std::optional<double> TF_ArquivoRetornoDetalhe::localizaNaLeitura(LeituraRetorno& l, double codigoBanco,
                                                                   double chaveTitulo, const QString& nossoNumero,
                                                                   double SeqConta) {
    const qlonglong banco = chave(codigoBanco);
    // The bank is narrowed to int below. A value outside that range would turn into another bank
    // in the cast, so it is left to the statements.
    if (banco < INT_MIN || banco > INT_MAX)
        return std::nullopt;
    // A key of zero or less counts as none given: k stays 0 and step 1 is passed over.
    const qlonglong k = chaveTitulo > 0 ? chave(chaveTitulo) : 0;
    const QString digitos = numeroDosDigitos(nossoNumero);
    LeituraRetorno::TitulosDoBanco* b = l.Titulos(int(banco), k, digitos);
    if (!b)
        return std::nullopt;
    // 1. The key itself, of any bank.
    if (k > 0 && (b->porChave.count(k) || b->deOutroBanco.count(k)))
        return double(k);
    // Kept beyond step 2 because step 4 falls back on the same list. It stays null when the number
    // has no digits or no title carries them.
    const std::vector<qint64>* candidatos = nullptr;
    if (!digitos.isEmpty())
        if (auto it = b->porDigitos.constFind(digitos); it != b->porDigitos.constEnd() && !it.value().empty())
            candidatos = &it.value();
    // 2. The digits, for the account (any account when none is given).
    if (candidatos) {
        const qlonglong conta = chave(SeqConta);
        // With account 0 any account will do, but there must be one: a title with only
        // correspondent account 7 passes, a title with neither does not. The statement behaves
        // alike, since a null column is not equal even to itself in SQL.
        auto daConta = [conta](const std::optional<qint64>& c) { return c && (conta == 0 || *c == conta); };
        for (qint64 c : *candidatos) {
            // Each key listed under the digits must also be in porChave, as at() throws for one
            // that is not. The first title that fits wins, so the list's order decides between
            // duplicates.
            const LeituraRetorno::Titulo& t = b->porChave.at(c);
            if (daConta(t.conta) || daConta(t.contaCorrespondente))
                return double(c);
        }
    }
    // 3. The number the bank prints.
    const std::optional<qint64> impresso = l.Impresso(int(banco), nossoNumero);
    // An unknown answer here gives up the whole search even when step 4 has candidates: this step
    // outranks that one, and skipping it could return a different title.
    if (!impresso)
        return std::nullopt;
    if (*impresso != 0)
        return double(*impresso);
    // 4. The digits, for the bank alone.
    if (candidatos)
        return double(candidatos->front());
    // Zero rather than no value, which spares the caller four statements that would find nothing.
    return 0.0;
}

void TF_ArquivoRetornoDetalhe::AntecipaTitulos(double codigoBanco,
                                               const std::vector<LeituraRetorno::ChavesLinha>& linhas,
                                               const std::vector<std::vector<LeituraRetorno::ChavesLinha>>& seguintes) {
    const qlonglong banco = chave(codigoBanco);
    // The session is tested before it is used, and the bank has the same int limits as in
    // localizaNaLeitura. When either test fails nothing is loaded ahead.
    if (!session_ || !session_->Connected() || banco < INT_MIN || banco > INT_MAX)
        return;
    // Made on the first call only; later calls feed the same reading.
    if (!leitura_)
        leitura_ = std::make_unique<LeituraRetorno>(*session_, TabelaLinhas);
    leitura_->Antecipa(int(banco), linhas, seguintes);
}

double TF_ArquivoRetornoDetalhe::LocalizaSequencialTitulo(double codigoBanco, double chaveTitulo,
                                                          const QString& nossoNumero, double SeqConta) {
    // A value ends the search here, 0 included. Without a reading, or when it cannot tell, the
    // statements below run from step 1.
    if (LeituraRetorno* l = Leitura())
        if (const std::optional<double> achado = localizaNaLeitura(*l, codigoBanco, chaveTitulo, nossoNumero, SeqConta)) {
            if (ProcessaMensagens)
                ProcessaMensagens();
            return *achado;
        }
    Session& s = RequireSession();
    double encontrado = 0;
    // Runs a step only while nothing has been found, so the order of the calls is the order of
    // precedence. A step that yields 0 lets the next one run.
    auto tenta = [&](const QString& sql, const Params& params) {
        if (encontrado != 0)
            return;
        encontrado = numero(s.SelectValue(sql, params));
    };

    // 1. The key itself.
    if (chaveTitulo > 0)
        tenta(SqlTituloDaChave(), {{QStringLiteral("chave"), chave(chaveTitulo)}});

    // Steps 2 and 4 need digits and are left out without them; step 3 takes nossoNumero as it
    // came.
    const QString digitos = numeroDosDigitos(nossoNumero);
    // Shared by steps 2 and 4; the latter takes just the two parameters its statement names. Both
    // compare as numeric, so leading zeros do not count: 00123 equals 123.
    const Params porDigitos{{QStringLiteral("nosso"), digitos},
                            {QStringLiteral("banco"), chave(codigoBanco)},
                            {QStringLiteral("seq_conta"), chave(SeqConta)}};
    // 2. The digits of the bank's number, for the bank (or correspondent) and the account.
    if (!digitos.isEmpty())
        tenta(QStringLiteral(
                  "SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
                  " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = CAST(:nosso AS numeric)"
                  "   AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer))"
                  "   AND (t.sequencial_conta_corrente = CASE WHEN coalesce(CAST(:seq_conta AS bigint), 0) = 0"
                  "                  THEN t.sequencial_conta_corrente ELSE CAST(:seq_conta AS bigint) END"
                  "        OR t.seq_conta_correspondente = CASE WHEN coalesce(CAST(:seq_conta AS bigint), 0) = 0"
                  "                  THEN t.seq_conta_correspondente ELSE CAST(:seq_conta AS bigint) END)"
                  " ORDER BY t.sequencial_titulo_receber LIMIT 1"),
              porDigitos);

    // 3. The bank's number as the bank's remittance writer formats it, among open titles.
    tenta(SqlTituloDoImpresso(), {{QStringLiteral("banco"), chave(codigoBanco)}, {QStringLiteral("nosso"), nossoNumero}});

    // 4. The digits of the bank's number, for the bank alone.
    if (!digitos.isEmpty())
        tenta(QStringLiteral(
                  "SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
                  " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = CAST(:nosso AS numeric)"
                  "   AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer))"
                  " ORDER BY t.sequencial_titulo_receber LIMIT 1"),
              porDigitos.Only({QStringLiteral("nosso"), QStringLiteral("banco")}));
    if (ProcessaMensagens)
        ProcessaMensagens();
    return encontrado;
}

// The bank takes no part in the search. An identifier of zero or less gives 0 without a statement.
double TF_ArquivoRetornoDetalhe::LocalizaTituloFactoring(double /*codigoBanco*/, double identificadorTitulo) {
    if (identificadorTitulo <= 0)
        return 0;
    return numero(RequireSession().SelectValue(SqlTituloDoIdentificador(),
                                               {{QStringLiteral("identificador"), NumeroCurto(identificadorTitulo)}}));
}

bool TF_ArquivoRetornoDetalhe::TituloPertenceEmpresa(double chaveTitulo) {
    if (chaveTitulo <= 0)
        return false;
    // Company 0, which is also what a header value that is no number converts to, lifts the
    // restriction: any title that exists then belongs.
    const int empresa = ValorCabecalho(QStringLiteral("CODIGO_EMPRESA")).toInt();
    // A title already loaded answers without a statement. One that is not loaded proves nothing,
    // so the database is asked.
    if (const LeituraRetorno* l = Leitura())
        if (const LeituraRetorno::Titulo* t = l->TituloCarregado(chave(chaveTitulo)))
            return empresa == 0 || t->empresa == empresa;
    const QVariant v = RequireSession().SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.titulo_receber"
                       " WHERE sequencial_titulo_receber = CAST(:chave AS bigint)"
                       "   AND (CAST(:empresa AS integer) = 0 OR codigo_empresa = CAST(:empresa AS integer))"),
        {{QStringLiteral("chave"), chave(chaveTitulo)}, {QStringLiteral("empresa"), empresa}});
    // Only the presence of a row counts, not its value; a key that matches no title gives false.
    return v.isValid() && !v.isNull();
}

} // namespace praxo
