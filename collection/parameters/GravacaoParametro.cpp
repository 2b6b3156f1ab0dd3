/*
 * Checks a collection-parameter row before it is saved and carries its values into the registers
 * it repeats. AntesDeGravar drives it: refusals come first, each ending in Abort; then a new row
 * gets its register rows from AtualizaTabelas, while an existing one is compared by
 * DivergenciaCadastros and completed by Pr_InsereCarteira. GravaCadastros comes last and writes
 * the changed columns to the registers and to the other parameter rows with the same key. No
 * transaction is opened here, so the statements stand or fall together only inside one held by the
 * caller.
 */
#include "GravacaoParametro.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

namespace praxo::parametros {

namespace {

// A column the row does not carry reads like an empty one, so a required-field check on it refuses
// the row.
QString texto(const Dataset& row, const char* coluna) {
    const Field* f = row.FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

// An absent column gives Null, which the inserts below then store as NULL.
QVariant valor(const Dataset& row, const QString& coluna) {
    const Field* f = row.FindField(coluna);
    return f ? f->Value() : QVariant();
}

bool pergunta(const QString& mensagem) {
    return Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), mensagem, mbYes | mbNo, mbNo) ==
           mbYes;
}

// Values as the comparison sees them: no value and an empty text alike, numbers by value,
// trailing blanks of fixed-width columns ignored.
QString comparavel(const QVariant& v, bool semQuebras) {
    if (v.isNull())
        return {};
    QString s = Field::TextOf(v);
    // Line breaks are dropped, not unified: two texts that differ only in where their lines break
    // compare equal.
    if (semQuebras)
        s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok && !s.isEmpty())
        return QString::number(d, 'g', 17);
    return s;
}

// Two columns have another name in the parameter row: TIPO_COBRANCA_CARTEIRA feeds tipo_cobranca
// and PREFIXO_BOLETO_CARTEIRA feeds prefixo_boleto. A Null DIAS_DEVOLUCAO is stored as 0.
void insereCarteira(Session& session, const Dataset& row) {
    session.Execute(QStringLiteral(
                        "INSERT INTO praxo_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, descricao, "
                        "carteira_impressao, carteira_remessa, dias_protesto, instrucao_1, instrucao_2, dias_devolucao, "
                        "variacao, especie_boleto, prefixo_boleto) VALUES (:codigo_carteira, :tipo_cobranca, "
                        ":imprime_boleto, :descricao, :carteira_impressao, :carteira_remessa, :dias_protesto, :instrucao_1, "
                        ":instrucao_2, COALESCE(:dias_devolucao, 0), :variacao, :especie_boleto, :prefixo_boleto)"),
                    {{QStringLiteral("codigo_carteira"), valor(row, QStringLiteral("CODIGO_CARTEIRA"))},
                     {QStringLiteral("tipo_cobranca"), valor(row, QStringLiteral("TIPO_COBRANCA_CARTEIRA"))},
                     {QStringLiteral("imprime_boleto"), valor(row, QStringLiteral("IMPRIME_BOLETO"))},
                     {QStringLiteral("descricao"), valor(row, QStringLiteral("DESCRICAO"))},
                     {QStringLiteral("carteira_impressao"), valor(row, QStringLiteral("CARTEIRA_IMPRESSAO"))},
                     {QStringLiteral("carteira_remessa"), valor(row, QStringLiteral("CARTEIRA_REMESSA"))},
                     {QStringLiteral("dias_protesto"), valor(row, QStringLiteral("DIAS_PROTESTO"))},
                     {QStringLiteral("instrucao_1"), valor(row, QStringLiteral("INSTRUCAO_1"))},
                     {QStringLiteral("instrucao_2"), valor(row, QStringLiteral("INSTRUCAO_2"))},
                     {QStringLiteral("dias_devolucao"), valor(row, QStringLiteral("DIAS_DEVOLUCAO"))},
                     {QStringLiteral("variacao"), valor(row, QStringLiteral("VARIACAO"))},
                     {QStringLiteral("especie_boleto"), valor(row, QStringLiteral("ESPECIE_BOLETO"))},
                     {QStringLiteral("prefixo_boleto"), valor(row, QStringLiteral("PREFIXO_BOLETO_CARTEIRA"))}});
}

// Reads its key from the row, so ID_ESPECIE_COBRANCA has to be set before the call. Bank code 0
// means that no bank was found and is stored as NULL. AtualizaTabelas asks for the payment means,
// stored as 15; Pr_InsereCarteira leaves it NULL.
void insereEspecie(Session& session, const Dataset& row, int codigoBanco, bool comMeioPagamento) {
    session.Execute(
        QStringLiteral("INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, tipo, descricao, codigo_empenho, "
                       "percentual_mora_diaria, multa, impressao_vencimento_fat, nao_emite_boleto_faturamento, "
                       "codigo_carteira, sequencial_especie_titulo, codigo_instrucao_cobranca, codigo_banco, "
                       "cobranca_eletronica, meio_pagamento_sefaz) VALUES (:id, 'CO', :descricao, :codigo_empenho, "
                       ":mora, :multa, :impressao, :nao_emite, :codigo_carteira, :especie, :instrucao, :banco, 1, :meio)"),
        {{QStringLiteral("id"), valor(row, QStringLiteral("ID_ESPECIE_COBRANCA"))},
         {QStringLiteral("descricao"), valor(row, QStringLiteral("DESCRICAO"))},
         {QStringLiteral("codigo_empenho"), valor(row, QStringLiteral("CODIGO_EMPENHO"))},
         {QStringLiteral("mora"), valor(row, QStringLiteral("PERCENTUAL_MORA_DIARIA"))},
         {QStringLiteral("multa"), valor(row, QStringLiteral("MULTA"))},
         {QStringLiteral("impressao"), valor(row, QStringLiteral("IMPRESSAO_VENCIMENTO_FAT"))},
         {QStringLiteral("nao_emite"), valor(row, QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO"))},
         {QStringLiteral("codigo_carteira"), valor(row, QStringLiteral("CODIGO_CARTEIRA"))},
         {QStringLiteral("especie"), valor(row, QStringLiteral("ESPECIE_COBRANCA"))},
         {QStringLiteral("instrucao"), valor(row, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))},
         {QStringLiteral("banco"), codigoBanco == 0 ? QVariant() : QVariant(codigoBanco)},
         {QStringLiteral("meio"), comMeioPagamento ? QVariant(15) : QVariant()}});
}

void insereCarteiraBanco(Session& session, int codigoBanco, const QVariant& carteira) {
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.carteira_banco (id_carteira_banco, codigo_banco, codigo_carteira) "
                                   "VALUES (nextval('praxo_fin.sq_carteira_banco'), :banco, :carteira)"),
                    {{QStringLiteral("banco"), codigoBanco}, {QStringLiteral("carteira"), carteira}});
}

// The register row a repeated column is read from, keyed by the parameter row.
struct LeituraCadastro {
    Cadastro cadastro;
    const char* sql;
    const char* chave;  // the row's column bound as :chave
};

// The bank is reached from the account through its agency, so bank and account share one key
// column of the row. Whole register rows are read because the columns to compare are chosen later,
// from ColunasRepetidas.
const LeituraCadastro kLeituras[] = {
    {Cadastro::Banco,
     "SELECT b.* FROM praxo_fin.banco b JOIN praxo_fin.agencia a ON a.codigo_banco = b.codigo_banco "
     "JOIN praxo_fin.conta_corrente c ON c.sequencial_agencia = a.sequencial_agencia "
     "WHERE c.sequencial_conta_corrente = :chave",
     "SEQUENCIAL_CONTA_CORRENTE"},
    {Cadastro::Conta, "SELECT * FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :chave",
     "SEQUENCIAL_CONTA_CORRENTE"},
    {Cadastro::Carteira, "SELECT * FROM praxo_fin.carteira WHERE codigo_carteira = :chave", "CODIGO_CARTEIRA"},
    {Cadastro::Especie, "SELECT * FROM praxo_fin.especie_cobranca WHERE id_especie_cobranca = :chave",
     "ID_ESPECIE_COBRANCA"},
};

// A repeated column this save changes: every one of a new row, else those whose value
// differs from the one read.
bool mudou(const Dataset& row, const ColunaRepetida& c) {
    // A column missing from the row counts as unchanged, even on a new row, so a register is not
    // overwritten with a value the row does not have.
    const Field* f = row.FindField(QString::fromLatin1(c.colunaLinha));
    if (!f)
        return false;
    if (row.State() == DatasetState::Insert)
        return true;
    const bool semQuebras = QLatin1String(c.colunaCadastro) == QLatin1String("OBSERVACAO_BOLETO");
    return comparavel(f->Value(), semQuebras) != comparavel(f->OldValue(), semQuebras);
}

// The SET list and parameters of one register's write-back: only the columns this save
// changes, so that a row read before another row's save never takes that save back
// (column names come from the fixed table, never from input).
void gravaCadastro(Session& session, const Dataset& row, Cadastro cadastro, const QString& tabela,
                   const QString& colunaChave, const QVariant& chave) {
    // The counter moves only for columns that are taken, so the parameter names run without gaps:
    // two changed columns a and b give "a = :v0, b = :v1".
    QStringList sets;
    Params params;
    int n = 0;
    for (const ColunaRepetida& c : ColunasRepetidas()) {
        if (c.cadastro != cadastro || !mudou(row, c))
            continue;
        const QString p = QStringLiteral("v%1").arg(n++);
        sets << QStringLiteral("%1 = :%2").arg(QString::fromLatin1(c.colunaCadastro).toLower(), p);
        params.Set(p, valor(row, QString::fromLatin1(c.colunaLinha)));
    }
    // With nothing changed there is nothing to run; an UPDATE with an empty SET list would be a
    // syntax error.
    if (sets.isEmpty())
        return;
    params.Set(QStringLiteral("chave"), chave);
    session.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave").arg(tabela, sets.join(QStringLiteral(", ")), colunaChave),
                    params);
}

// The same changed columns in every other parameter row of the register's key (the other
// collection kinds of the account, of the portfolio): one fact, one value in every row.
// The parameter table's own columns (the row also carries the registers' joined ones).
QStringList colunasDosParametros(Session& session) {
    // Raised to upper case because gravaLinhasIrmas looks the row's column names up in this list
    // with a case-sensitive search.
    QStringList nomes;
    Dataset d;
    session.Select(d, QStringLiteral("SELECT upper(column_name) AS nome FROM information_schema.columns"
                                     " WHERE table_schema = 'praxo_fin' AND table_name = 'parametros_cobranca'"));
    for (int i = 0; i < d.RecordCount(); ++i)
        nomes << d.ValueAt(i, 0).toString();
    return nomes;
}

// Keeps the parameter rows that share this register key in step with the one being saved. With
// rows 7, 8 and 9 on one account, saving 7 with a changed account column sets that column in 8 and
// 9; row 7 is left to its own save.
void gravaLinhasIrmas(Session& session, const Dataset& row, Cadastro cadastro, const QString& colunaChave,
                      const QStringList& colunasTabela) {
    static const QString kTabela = QStringLiteral("praxo_fin.parametros_cobranca");
    QStringList sets, usadas;
    Params params;
    int n = 0;
    for (const ColunaRepetida& c : ColunasRepetidas()) {
        const QString coluna = QString::fromLatin1(c.colunaLinha);
        // Passes over a column of another register, one left unchanged, one that the row only has
        // from a join, and one already taken. The last test matters because PostgreSQL refuses an
        // UPDATE that sets the same column twice.
        if (c.cadastro != cadastro || !mudou(row, c) || !colunasTabela.contains(coluna) || usadas.contains(coluna))
            continue;
        usadas << coluna;
        const QString p = QStringLiteral("v%1").arg(n++);
        sets << QStringLiteral("%1 = :%2").arg(coluna.toLower(), p);
        params.Set(p, valor(row, coluna));
    }
    const QVariant chave = valor(row, colunaChave.toUpper());
    // A Null key would match no row, since equality with NULL does not hold.
    if (sets.isEmpty() || chave.isNull())
        return;
    params.Set(QStringLiteral("chave"), chave);
    params.Set(QStringLiteral("linha"), valor(row, QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")));
    // IS DISTINCT FROM also works when the row has no key yet: against NULL, an ordinary
    // inequality would yield NULL and leave out every row, while this keeps them all. The cast
    // gives such a Null parameter its type.
    session.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave"
                                   " AND sequencial_parametro_cobranca IS DISTINCT FROM CAST(:linha AS bigint)")
                        .arg(kTabela, sets.join(QStringLiteral(", ")), colunaChave),
                    params);
}

} // namespace

// Does not return: after the warning and the move of the focus it throws Abort, so a caller
// reaches its next check only when the one before has passed. Without an editor only the focus
// step is left out.
void GravacaoParametro::falta(const QString& mensagem, const QString& pagina, const QString& controle) {
    ShowWarning(mensagem);
    if (Editor && Editor->Foca)
        Editor->Foca(pagina, controle);
    throw Abort();
}

// The database does the matching, and ~* ignores case: "<VALOR DESCONTO>" within a longer text
// gives 1, a text with none of the six markers gives 0. The angle brackets belong to the marker,
// so the bare words do not count.
bool GravacaoParametro::ObservacaoPossuiVariaveis(const QString& texto) const {
    return session_
        .SelectValue(QStringLiteral("SELECT CASE WHEN :OBSERVACAO_BOLETO ~* '(<percentual mora diaria>|<valor mora diaria>|"
                                    "<percentual desconto>|<valor desconto>|<data desconto>|<data protesto>)' THEN 1 ELSE 0 END"),
                     {{QStringLiteral("OBSERVACAO_BOLETO"), texto}})
        .toInt() == 1;
}

// The names come out in the order of the table. DIAS_PROTESTO holding 0 is filled, because only
// emptiness counts there, while FLAG_MENSAGEM holding 0 is reported as missing.
QStringList GravacaoParametro::CamposEssenciaisVazios(const Dataset& row) const {
    // A column counts as missing when empty; a flag (zero) when it holds 0.
    static const std::pair<const char*, bool> essenciais[] = {
        {"SEQUENCIAL_CONTA_CORRENTE", false}, {"TIPO_COBRANCA_CONTA", false}, {"LAYOUT_REMESSA", false},
        {"TIPO_COBRANCA_CARTEIRA", false}, {"IMPRIME_BOLETO", false}, {"DESCRICAO", false},
        {"CARTEIRA_IMPRESSAO", false}, {"CARTEIRA_REMESSA", false}, {"DIAS_PROTESTO", false},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", false}, {"CODIGO_EMPRESA_BANCO", false}, {"ESPECIE_COBRANCA", false},
        {"CODIGO_EMPENHO", false}, {"PERCENTUAL_MORA_DIARIA", false}, {"MULTA", false},
        {"CODIGO_INSTRUCAO_COBRANCA", false}, {"IMPRESSAO_VENCIMENTO_FAT", false}, {"ESPECIE_BOLETO", false},
        {"ACEITE_COBRANCA", false}, {"NUMERO_DOCUMENTO_BOLETO", false}, {"LOCAL_PAGAMENTO", false},
        {"CODIGO_CEDENTE", false}, {"DIGITO_CEDENTE", false}, {"NOME_BENEFICIARIO", false},
        {"IMPRIME_ENDERECO_CEDENTE", true}, {"NOSSO_NUMERO_INI", false}, {"NOSSO_NUMERO_FIM", false},
        {"FLAG_MENSAGEM", true}, {"NOSSO_NUMERO_REGRA_PADRAO", true}, {"OBSERVACAO_BOLETO", false},
        {"TIPO_REMESSA", false}, {"NUMERACAO_REMESSA_ANUAL", true}, {"TIPO_CNPJ_REMESSA", false},
        {"REMESSA_COBRANCA_ELETRONICA", false}, {"PREFIXO_REMESSA", false}, {"EXTENSAO_REMESSA", false},
        {"RETORNO_DATA_BAIXA_TITULO", false}, {"RETORNO_COBRANCA_ELETRONICA", false}};
    QStringList vazios;
    for (const auto& [coluna, zero] : essenciais)
        if (zero ? texto(row, coluna) == QLatin1String("0") : texto(row, coluna).isEmpty())
            vazios << QLatin1String(coluna);
    return vazios;
}

// True means that something is missing, not that the row is complete.
bool GravacaoParametro::Fn_ValidaCamposEssenciais(const Dataset& row) const { return !CamposEssenciaisVazios(row).isEmpty(); }

namespace {

// A column as the clerk knows it: the editor's caption, else the register's label, else
// its name in words.
QString rotulo(const EstadoEditor& ed, const QString& coluna) {
    // A blank caption from the editor is passed over like an absent callback, and the search goes
    // on to the table.
    if (ed.RotuloDoCampo)
        if (const QString r = ed.RotuloDoCampo(coluna).trimmed(); !r.isEmpty())
            return r;
    for (const ColunaRepetida& c : ColunasRepetidas())
        if (coluna == QLatin1String(c.colunaLinha))
            return QString::fromUtf8(c.rotulo);
    // Last resort: NOSSO_NUMERO_INI would read "Nosso numero ini".
    QString palavras = coluna.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!palavras.isEmpty())
        palavras[0] = palavras[0].toUpper();
    return palavras;
}

} // namespace

// The refusals come before the first statement that writes, so an Abort leaves the registers as
// they were, though the row may already have received its account, company and defaults. The
// required fields are reported one at a time, at the first that fails; the essential ones are
// listed together and may be waved through.
void GravacaoParametro::AntesDeGravar(Dataset& row) {
    // Stands in for the editor's state when there is no editor, with the account taken from the
    // row and the bank from that account's agency, so that the checks below read one state in both
    // cases.
    EstadoEditor semEditor;
    semEditor.SequencialCC = row.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value().toLongLong();
    if (!Editor && semEditor.SequencialCC != 0)
        semEditor.CodigoBanco = session_
                                    .SelectValue(QStringLiteral("SELECT a.codigo_banco FROM praxo_fin.conta_corrente c JOIN "
                                                                "praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                                                "WHERE c.sequencial_conta_corrente = :seq"),
                                                 {{QStringLiteral("seq"), semEditor.SequencialCC}})
                                    .toInt();
    // A reference, so a flag cleared through it stays cleared in the editor's state; on the local
    // state the change ends with this call.
    EstadoEditor& ed = Editor ? *Editor : semEditor;
    const QString convenio = QStringLiteral("TS_Convenio");
    if (texto(row, "DESCRICAO").isEmpty())
        falta(QStringLiteral("Por favor, informe a Descrição!"), convenio, QStringLiteral("DBEdit_DESCRICAO"));
    if (texto(row, "CARTEIRA_IMPRESSAO").isEmpty())
        falta(QStringLiteral("Por favor, informe a Carteira Boleto!"), convenio, QStringLiteral("DBEdit_CARTEIRA_IMPRESSAO"));
    if (texto(row, "ESPECIE_COBRANCA").isEmpty())
        falta(QStringLiteral("Por favor, informe a Espécie de Cobrança!"), convenio, QStringLiteral("DBEdit_ESPECIE_COBRANCA"));
    if (texto(row, "CODIGO_EMPENHO").isEmpty())
        falta(QStringLiteral("Por favor, informe a Conta Contábil!"), convenio, QStringLiteral("DBEdit_CODIGO_EMPENHO"));
    if (texto(row, "CODIGO_CARTEIRA").isEmpty())
        falta(QStringLiteral("Por Favor, informe o Código Carteira!"), convenio, QStringLiteral("DBEdit_CODIGO_CARTEIRA"));
    if (texto(row, "CODIGO_INSTRUCAO_COBRANCA").isEmpty())
        falta(QStringLiteral("Por Favor, informe a Instrução Registro!"), convenio,
              QStringLiteral("DBEdit_CODIGO_INSTRUCAO_COBRANCA"));
    // Both ends of the number range are required only while this is not set. Emptiness is tested
    // before the value so that each case gets its own message.
    if (!ed.SituacaoHomolocacao) {
        const QString boleto = QStringLiteral("TS_Boleto");
        const Field& ini = row.FieldByName(QStringLiteral("NOSSO_NUMERO_INI"));
        const Field& fim = row.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"));
        if (ini.AsString().trimmed().isEmpty())
            falta(QStringLiteral("Por Favor, informe o Nosso Número Inicial!"), boleto, QStringLiteral("DBEdit_NOSSO_NUMERO_INI"));
        if (ini.AsFloat() <= 0)
            falta(QStringLiteral("Por Favor, O Nosso Número Início Faixa deve ser maior que 0 (Zero)!"), boleto,
                  QStringLiteral("DBEdit_NOSSO_NUMERO_INI"));
        if (fim.AsString().trimmed().isEmpty())
            falta(QStringLiteral("Por Favor, informe o Nosso Número Final!"), boleto, QStringLiteral("DBEdit_NOSSO_NUMERO_FIM"));
        if (fim.AsFloat() <= 0)
            falta(QStringLiteral("Por Favor, O Nosso Número Fim Faixa deve ser maior que 0 (Zero)!"), boleto,
                  QStringLiteral("DBEdit_NOSSO_NUMERO_FIM"));
    }
    // The state, not the row, decides the account: it overwrites the column, and 0 becomes Null
    // before it is refused below.
    row.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(ed.SequencialCC == 0 ? QVariant() : QVariant(ed.SequencialCC));
    row.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Empresa);
    if (ed.SequencialCC == 0)
        falta(QStringLiteral("Por favor, informe a Conta Corrente!"), QString(), QStringLiteral("EDT_ContaCorrente"));
    if (texto(row, "VALOR_LIQUIDAR_RETORNO").isEmpty())
        row.FieldByName(QStringLiteral("VALOR_LIQUIDAR_RETORNO")).SetValue(QStringLiteral("P"));
    // Clearing comes before setting: an emptied control removes the stored credit account, but a
    // nonzero key in the state is still written afterwards. With neither, the column keeps its
    // value.
    if (ed.ContaCreditoVazia && ed.ContaCreditoVazia())
        row.FieldByName(QStringLiteral("SEQ_CONTA_CREDITO")).Clear();
    if (ed.SequencialContaCredito != 0)
        row.FieldByName(QStringLiteral("SEQ_CONTA_CREDITO")).SetValue(ed.SequencialContaCredito);
    // The order of the tests spares a query: the database is asked about the text only when the
    // flag is on and the question is still due.
    if (texto(row, "GERAR_OBS_PADRAO_VARIAVEIS") == QLatin1String("1") && VerificaMensagemGerarObservacaoPadraoVariaveis == 1 &&
        ObservacaoPossuiVariaveis(texto(row, "OBSERVACAO_BOLETO"))) {
        if (!pergunta(QStringLiteral("Atenção! O campo \"Gerar observação padrão para as variáveis: <valor abatimento>, "
                                     "<dias protesto> e campos Desconto, Mora Diária e Data Protesto\" \r"
                                     "está marcado e foram adicionados variáveis para estas mesmas informações no campo "
                                     "de Observação! Deseja continuar?"))) {
            if (ed.Foca)
                ed.Foca(QStringLiteral("TS_Observacoes"), QStringLiteral("DBM_OBSERVACAO_BOLETO"));
            throw Abort();
        }
        // Reached only after a Yes, so the next save does not repeat the question. After a No the
        // value stays 1 and the question returns.
        VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    }
    if (const QStringList vazios = ed.ValidaCamposEssenciais ? CamposEssenciaisVazios(row) : QStringList(); !vazios.isEmpty()) {
        // Cleared before asking, so the same editor state does not bring the question up a second
        // time, even after a No.
        ed.ValidaCamposEssenciais = false;
        QStringList nomes;
        for (const QString& c : vazios)
            nomes << rotulo(ed, c);
        // Several columns can share one label, which is then named once.
        nomes.removeDuplicates();
        if (!pergunta(QStringLiteral("Alguns campos considerados como essenciais não foram preenchidos.\r%1.\rDeseja gravar mesmo assim?")
                          .arg(nomes.join(QStringLiteral(", ")))))
            throw Abort();
    }
    if (!Editor)
        semEditor.CodigoBanco = ed.CodigoBanco;
    // Both branches see to the portfolio and kind rows before GravaCadastros runs, since an UPDATE
    // that finds no row changes nothing and raises no error.
    if (row.State() == DatasetState::Insert) {
        AtualizaTabelas(row);
    } else {
        // The registers are written from this row: refuse when one of them was changed
        // elsewhere since the row was read.
        const QString divergencia = DivergenciaCadastros(session_, row, true);
        if (!divergencia.isEmpty()) {
            ShowWarning(divergencia);
            throw Abort();
        }
        Pr_InsereCarteira(row, row.FieldByName(QStringLiteral("CODIGO_CARTEIRA")).Value(),
                          row.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
    }
    GravaCadastros(row);
}

// Creates the register rows a new parameter row stands on. The kind's key is drawn and put in the
// row first, because insereEspecie reads it from there. The kind carries the portfolio code, so
// the portfolio is inserted before it, and the two link tables follow when both of their ends
// exist.
void GravacaoParametro::AtualizaTabelas(Dataset& row) {
    // Without an editor the bank follows from the account's agency; if no row is found, toInt
    // gives 0.
    const int banco = Editor ? Editor->CodigoBanco
                             : session_
                                   .SelectValue(QStringLiteral("SELECT a.codigo_banco FROM praxo_fin.conta_corrente c JOIN "
                                                               "praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                                               "WHERE c.sequencial_conta_corrente = :seq"),
                                                {{QStringLiteral("seq"), row.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}})
                                   .toInt();
    const qint64 especie = qint64(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_especie_cobranca")));
    row.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(especie);
    insereCarteira(session_, row);
    insereEspecie(session_, row, banco, true);
    insereCarteiraBanco(session_, banco, row.FieldByName(QStringLiteral("CODIGO_CARTEIRA")).Value());
    session_.Execute(QStringLiteral("INSERT INTO praxo_fin.conta_corrente_especie (id_conta_corrente_especie, codigo_empresa, "
                                    "id_especie_cobranca, sequencial_conta_corrente) VALUES "
                                    "(nextval('praxo_fin.sq_conta_corrente_especie'), :empresa, :especie, :conta)"),
                     {{QStringLiteral("empresa"), EmpresaAtual}, {QStringLiteral("especie"), especie},
                      {QStringLiteral("conta"), row.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}});
    const QString descricao = texto(row, "DESCRICAO");
    // The row may lack these three columns, hence the lookups that tolerate a missing field. They
    // are composed from values already at hand: kind 12 with the description Simples gives
    // CONVENIO "12 - Simples".
    if (Field* f = row.FindField(QStringLiteral("SITUACAO_DESC")))
        f->SetValue(QStringLiteral("EM HOMOLOGAÇÃO"));
    if (Field* f = row.FindField(QStringLiteral("CONVENIO")))
        f->SetValue(QStringLiteral("%1 - %2").arg(especie).arg(descricao));
    if (Field* f = row.FindField(QStringLiteral("DESCRICAO_CARTEIRA")))
        f->SetValue(QStringLiteral("%1 - %2").arg(texto(row, "CODIGO_CARTEIRA"), descricao));
    if (Editor && Editor->BloqueiaCabecalho)
        Editor->BloqueiaCabecalho();
}

// Adds whichever of portfolio, kind and bank link does not exist yet, for instance after the
// portfolio code was changed to a new one. Rows that exist are not touched here; their changed
// columns are left to GravaCadastros.
void GravacaoParametro::Pr_InsereCarteira(Dataset& row, const QVariant& codigoCarteira, const QVariant& idEspecie) {
    const int banco = Editor ? Editor->CodigoBanco
                             : session_
                                   .SelectValue(QStringLiteral("SELECT a.codigo_banco FROM praxo_fin.conta_corrente c JOIN "
                                                               "praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                                               "WHERE c.sequencial_conta_corrente = :seq"),
                                                {{QStringLiteral("seq"), row.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}})
                                   .toInt();
    // SELECT 1 gives a value as soon as a row matches, so Null means that there is none.
    const auto existe = [&](const QString& sql, const Params& p) { return !session_.SelectValue(sql, p).isNull(); };
    if (!existe(QStringLiteral("SELECT 1 FROM praxo_fin.carteira WHERE codigo_carteira = :c"), {{QStringLiteral("c"), codigoCarteira}}))
        insereCarteira(session_, row);
    if (!existe(QStringLiteral("SELECT 1 FROM praxo_fin.especie_cobranca WHERE id_especie_cobranca = :e"),
                {{QStringLiteral("e"), idEspecie}}))
        insereEspecie(session_, row, banco, false);
    if (!existe(QStringLiteral("SELECT 1 FROM praxo_fin.carteira_banco WHERE codigo_banco = :b AND codigo_carteira = :c"),
                {{QStringLiteral("b"), banco}, {QStringLiteral("c"), codigoCarteira}}))
        insereCarteiraBanco(session_, banco, codigoCarteira);
}

// Bank columns are not written: the table below has no entry for Banco, and DivergenciaCadastros
// skips that register on a save to match. A register added here needs its entry in kLeituras too,
// or its changes would be written without the comparison.
void GravacaoParametro::GravaCadastros(const Dataset& row) {
    struct Registro {
        Cadastro cadastro;
        const char* tabela;
        const char* chave;
    };
    static const Registro kRegistros[] = {
        {Cadastro::Conta, "praxo_fin.conta_corrente", "sequencial_conta_corrente"},
        {Cadastro::Carteira, "praxo_fin.carteira", "codigo_carteira"},
        {Cadastro::Especie, "praxo_fin.especie_cobranca", "id_especie_cobranca"},
    };
    const QStringList colunasTabela = colunasDosParametros(session_);
    for (const Registro& r : kRegistros) {
        const QString chave = QString::fromLatin1(r.chave);
        // The key's name serves three times: in lower case for the register's SQL and for the
        // sister rows, and in upper case to read its value from the row.
        gravaCadastro(session_, row, r.cadastro, QString::fromLatin1(r.tabela), chave, valor(row, chave.toUpper()));
        gravaLinhasIrmas(session_, row, r.cadastro, chave, colunasTabela);
    }
}

// Answers the message for the first divergence found, or an empty text. With cadastrosGravados
// false the repeated columns are compared whether or not the row changed them; with true only
// those this save would overwrite count.
QString DivergenciaCadastros(Session& session, const Dataset& row, bool cadastrosGravados) {
    for (const LeituraCadastro& leitura : kLeituras) {
        if (cadastrosGravados && leitura.cadastro == Cadastro::Banco)
            continue;
        const Field* chave = row.FindField(QString::fromLatin1(leitura.chave));
        if (!chave)
            continue;
        Dataset cadastro;
        // The old key is used because the old values compared below belong to that register row.
        // After a change of portfolio in the row, the new code would lead to a different one.
        session.Select(cadastro, QString::fromLatin1(leitura.sql), {{QStringLiteral("chave"), chave->OldValue()}});
        // A register row that does not exist has nothing to disagree with; on a save,
        // Pr_InsereCarteira runs after this and can add a missing portfolio or kind.
        if (cadastro.IsEmpty())
            continue;
        Dataset conta;
        if (leitura.cadastro == Cadastro::Banco)
            session.Select(conta, QStringLiteral("SELECT remessa_cobranca_eletronica, retorno_cobranca_eletronica FROM "
                                                 "praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :chave"),
                           {{QStringLiteral("chave"), chave->OldValue()}});
        for (const ColunaRepetida& c : ColunasRepetidas()) {
            if (c.cadastro != leitura.cadastro)
                continue;
            const QString colunaCadastro = QString::fromLatin1(c.colunaCadastro);
            // The bank's writer and reader are in force only for an account without its own.
            if (leitura.cadastro == Cadastro::Banco && !conta.IsEmpty() && conta.FindField(colunaCadastro) &&
                !conta.FieldByName(colunaCadastro).AsString().trimmed().isEmpty())
                continue;
            const Field* linha = row.FindField(QString::fromLatin1(c.colunaLinha));
            const Field* registro = cadastro.FindField(colunaCadastro);
            // A column that either side lacks cannot be compared and raises no message.
            if (!linha || !registro)
                continue;
            // An account without a writer or reader of its own uses its bank's, which the
            // bank's comparison covers.
            if (leitura.cadastro == Cadastro::Conta &&
                (colunaCadastro == QLatin1String("REMESSA_COBRANCA_ELETRONICA") ||
                 colunaCadastro == QLatin1String("RETORNO_COBRANCA_ELETRONICA")) &&
                registro->AsString().trimmed().isEmpty())
                continue;
            const bool semQuebras = colunaCadastro == QLatin1String("OBSERVACAO_BOLETO");
            // Saving, only what this row changes is written: a column it leaves alone, or
            // whose new value the register already holds, takes nothing back.
            if (cadastrosGravados && (!mudou(row, c) || comparavel(registro->Value(), semQuebras) ==
                                                            comparavel(linha->Value(), semQuebras)))
                continue;
            // Sets the register as it is now against the value this row was read with. Say both
            // held 30 and the register now holds 45: on a save, a row changed to 60 is refused
            // here, while one changed to 45 already agrees and one left at 30 writes nothing, so
            // both were passed over above.
            if (comparavel(registro->Value(), semQuebras) != comparavel(linha->OldValue(), semQuebras))
                return QStringLiteral("O Valor antigo do campo \"%1\" dos Parametros de Cobrança está diferente do valor "
                                      "gravado no Cadastro de %2! Favor verificar e corrigir antes de fazer qualquer alteração!")
                    .arg(QString::fromUtf8(c.rotulo), NomeCadastro(c.cadastro));
        }
    }
    return {};
}

} // namespace praxo::parametros
