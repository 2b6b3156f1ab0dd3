// The return form: its lines' insert defaults and post rules, the header, the per-line
// transaction, and reading or deleting the stored lines.
#include "TF_ArquivoRetornoDetalhe.h"
#include "TextoCopia.h"
#include "ValoresLinhaRetorno.h"

#include "RetornoCampos.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace praxo {

TF_ArquivoRetornoDetalhe::TF_ArquivoRetornoDetalhe(Session* session, Dataset* cabecalho)
    : session_(session), cabecalho_(cabecalho) {
    if (!cabecalho_) {
        cabecalhoProprio_ = CriaCabecalhoRetorno();
        cabecalho_ = cabecalhoProprio_.get();
    }
    rgLayout.Items = {QStringLiteral("CNAB240 Febraban"), QStringLiteral("CNAB 400"), QStringLiteral("CNAB 444"),
                      QStringLiteral("CNAB240 Autbank")};
    rgLayout.ItemIndex = 1;

    DefineCamposRetorno(cdsRetorno);
    for (int i = 0; i < cdsRetorno.FieldCount(); ++i)
        colunas_.push_back(&cdsRetorno.Fields(i));
    cdsRetorno.OnNewRecord = [this](Dataset& d) { novaLinha(d); };
    cdsRetorno.BeforePost = [this](Dataset& d) { antesDeGravar(d); };
    cdsRetorno.CreateDataSet();
    ProgressaoImportacao.AoMudarLeitura = [this](int posicao, int maximo) { acompanhaLeitura(posicao, maximo); };
}

TF_ArquivoRetornoDetalhe::~TF_ArquivoRetornoDetalhe() {
    try {
        ConcluiLeitura();
    } catch (...) {
    }
}

Session& TF_ArquivoRetornoDetalhe::RequireSession() const {
    if (!session_ || !session_->Connected())
        throw Error(QStringLiteral("O formulário de retorno não tem conexão com o banco de dados."));
    // A statement of a line runs in the line's savepoint, opened when the line first needs it.
    if (emLinha_ && !linha_)
        linha_ = std::make_unique<Transaction>(*session_);
    return *session_;
}

QVariant TF_ArquivoRetornoDetalhe::ValorCabecalho(const QString& campo) const {
    if (!cabecalho_->Active())
        return {};
    const Field* f = cabecalho_->FindField(campo);
    if (!f)
        throw Error(QStringLiteral("Campo '%1' não encontrado no retorno").arg(campo));
    return f->Value();
}

QVariant TF_ArquivoRetornoDetalhe::ValorCabecalho(ColunaCabecalho coluna) const {
    const Field* f = campoCabecalho(coluna);
    return f ? f->Value() : QVariant();
}

int TF_ArquivoRetornoDetalhe::InteiroCabecalho(ColunaCabecalho coluna) const {
    const Field* f = campoCabecalho(coluna);
    if (!f || f->IsNull())
        return 0;
    // A whole-number column is read as it is kept; anything else as its value converts.
    if (f->DataType() == FieldType::Integer || f->DataType() == FieldType::LargeInt)
        return int(f->AsLargeInt());
    return f->Value().toInt();
}

const Field* TF_ArquivoRetornoDetalhe::campoCabecalho(ColunaCabecalho coluna) const {
    static const QString nomes[] = {QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("CODIGO_BANCO"),
                                    QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                    QStringLiteral("NUMERO_CONTA")};
    if (!cabecalho_->Active())
        return nullptr;
    const QString& nome = nomes[int(coluna)];
    int& indice = indicesCabecalho_[int(coluna)];
    // The index found once serves while the field there still has that name (a header
    // query may redefine its fields when reopened).
    if (indice < 0 || indice >= cabecalho_->FieldCount() || cabecalho_->Fields(indice).FieldName() != nome) {
        indice = cabecalho_->FieldIndex(nome);
        if (indice < 0)
            throw Error(QStringLiteral("Campo '%1' não encontrado no retorno").arg(nome));
    }
    return &cabecalho_->Fields(indice);
}

void TF_ArquivoRetornoDetalhe::LeCabecalho() {
    codigo_banco = ValorCabecalho(QStringLiteral("CODIGO_BANCO")).toDouble();
}

// ---- Lines -----------------------------------------------------------------------------

void TF_ArquivoRetornoDetalhe::novaLinha(Dataset&) {
    using C = ColunaRetorno;
    // Every line starts the same, whoever appends it.
    Coluna(C::ID_ARQUIVO_RETORNO).SetAsLargeInt(ProximoIdArquivoRetorno());
    // The return's key, typed when the header keeps it as a whole number (it always does).
    const Field* sequencial = campoCabecalho(ColunaCabecalho::SEQUENCIAL_RETORNO);
    if (sequencial && !sequencial->IsNull() &&
        (sequencial->DataType() == FieldType::LargeInt || sequencial->DataType() == FieldType::Integer))
        Coluna(C::SEQUENCIAL_RETORNO).SetAsLargeInt(sequencial->AsLargeInt());
    else
        Coluna(C::SEQUENCIAL_RETORNO).SetValue(sequencial ? sequencial->Value() : QVariant());
    for (C c : {C::EXECUTA_MOV_BANCARIO, C::EXECUTA_RET_INSTRUCAO, C::ATUALIZA_NOSSO_NUMERO, C::REJEITADO, C::PROCESSADO,
                C::SELECIONA, C::EXCLUIDO})
        Coluna(c).SetAsInteger(0);
    for (C c : {C::VALOR_PAGO, C::VALOR_DESPESA, C::VALOR_ENCARGOS, C::VALOR_ACRESCIMO, C::VALOR_DESCONTO,
                C::VALOR_BRUTO})
        Coluna(c).SetAsFloat(0);
    Coluna(C::CONCILIADO).SetAsString(QStringLiteral("S"));
    Coluna(C::COMPLEMENTO).SetAsString(QString());
    if (!Coluna(C::DATA_OPERACAO).IsNull())
        Coluna(C::DATA_OPERACAO).Clear();
}

void TF_ArquivoRetornoDetalhe::antesDeGravar(Dataset&) {
    Field& empresa = Coluna(ColunaRetorno::CODIGO_EMPRESA);
    if (empresa.IsNull() || empresa.AsFloat() == 0)
        empresa.SetValue(ValorCabecalho(ColunaCabecalho::CODIGO_EMPRESA));
    using C = ColunaRetorno;
    VerificaValoresLinha({.ValorPago = Coluna(C::VALOR_PAGO).AsFloat(),
                          .ValorTitulo = Coluna(C::VALOR_TITULO).AsFloat()},
                         fatorLimitePago());
    // Written before the dataset takes the row: a refused write leaves the line unposted,
    // so that the dataset never shows a line the database does not hold.
    GravaLinha();
}

double TF_ArquivoRetornoDetalhe::fatorLimitePago() {
    if (fatorLimitePago_ < 0) {
        // A form without a database (the readers' tests) keeps the default bound.
        if (!session_ || !session_->Connected())
            return kFatorLimitePagoPadrao;
        fatorLimitePago_ = FatorLimitePago(RequireSession(), InteiroCabecalho(ColunaCabecalho::CODIGO_EMPRESA));
    }
    return fatorLimitePago_;
}

qint64 TF_ArquivoRetornoDetalhe::ProximoIdArquivoRetorno() {
    if (LeituraRetorno* l = Leitura())
        return l->ProximoId();
    return qint64(ProximoSequencial(RequireSession(), QStringLiteral("PRAXO_FIN.SQ_ARQUIVO_RETORNO")));
}

namespace {

// Of the lines' own table, or of another with its columns.
QString sqlInsereLinha(const QString& tabela) {
    static const QString sql = [] {
        QStringList colunas, valores;
        for (const CampoRetorno& c : CamposRetorno()) {
            if (!c.gravado)
                continue;
            colunas << QString::fromLatin1(c.nome).toLower();
            valores << QLatin1Char(':') + QString::fromLatin1(c.nome).toLower();
        }
        // The table stays a place holder: the statement is built once for every table.
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QStringLiteral("%1"), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    }();
    return sql.arg(tabela);
}

QString sqlAtualizaLinha(const QString& tabela) {
    static const QString sql = [] {
        QStringList sets;
        for (const CampoRetorno& c : CamposRetorno()) {
            const QString nome = QString::fromLatin1(c.nome).toLower();
            if (c.gravado && nome != QLatin1String("id_arquivo_retorno"))
                sets << nome + QStringLiteral(" = :") + nome;
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE id_arquivo_retorno = :id_arquivo_retorno")
            .arg(QStringLiteral("%1"), sets.join(QStringLiteral(", ")));
    }();
    return sql.arg(tabela);
}

} // namespace

void TF_ArquivoRetornoDetalhe::GravaLinha() {
    const std::vector<CampoRetorno>& campos = CamposRetorno();
    const bool inserindo = cdsRetorno.State() == DatasetState::Insert;
    if (LeituraRetorno* l = Leitura()) {
        // A line read from the file goes with its batch, written as COPY reads it straight
        // from the fields; a row completed by a later record while its batch is pending is
        // changed there.
        QByteArray& texto = textoLinha_;
        texto.resize(0);   // its memory stays for the next line
        bool primeiro = true;
        for (std::size_t i = 0; i < campos.size(); ++i)
            if (campos[i].gravado) {
                if (!primeiro)
                    texto += '\t';
                primeiro = false;
                PoeCampoCopia(texto, *colunas_[i]);
            }
        const qint64 id = Coluna(ColunaRetorno::ID_ARQUIVO_RETORNO).AsLargeInt();
        if (inserindo) {
            l->lote.Adiciona(id, linhaArquivo_, texto);
            return;
        }
        if (l->lote.Substitui(id, texto))
            return;
    }
    ConcluiLeitura();
    Params params;
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].gravado)
            params.Set(QString::fromLatin1(campos[i].nome), ValorParaGravar(*colunas_[i]));
    const qint64 linhas = RequireSession().Execute(inserindo ? sqlInsereLinha(TabelaLinhas) : sqlAtualizaLinha(TabelaLinhas), params);
    if (!inserindo && linhas != 1)
        throw Error(QStringLiteral("Linha %1 do retorno não encontrada para alteração.")
                        .arg(cdsRetorno.FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsString()));
}

void TF_ArquivoRetornoDetalhe::IniciaLinha() {
    linha_.reset();
    emLinha_ = false;
    if (!session_ || !session_->Connected())
        return;
    if (!leitura_)
        leitura_ = std::make_unique<LeituraRetorno>(*session_, TabelaLinhas);
    linhaArquivo_ = ProgressaoImportacao.Position();
    emLinha_ = true;
}

void TF_ArquivoRetornoDetalhe::ConcluiLinha() {
    emLinha_ = false;
    if (linha_)
        linha_->Commit();
    linha_.reset();
    if (!leitura_)
        return;
    if (ultimaLinha()) {
        ConcluiLeitura();
        return;
    }
    // A full batch goes to the server while the next lines are read.
    if (leitura_->lote.Pendentes() >= 5000)
        leitura_->EnviaLinhas();
    acompanhaEnvio();
}

void TF_ArquivoRetornoDetalhe::DesfazLinha() {
    emLinha_ = false;
    linha_.reset();  // rolls the line's work back
    if (leitura_) {
        leitura_->lote.Descarta(linhaArquivo_);
        if (ultimaLinha())
            ConcluiLeitura();
        else
            acompanhaEnvio();
    }
}

void TF_ArquivoRetornoDetalhe::acompanhaEnvio() {
    // Between lines: the batch under way is fed, and the lines the server refused leave
    // the dataset as soon as its answer is in.
    leitura_->Acompanha();
    aplicaRecusas(leitura_->lote.Recusas());
    // The lines whose batch is in go on a batch at a time.
    liberaLinhas(leitura_->lote.EmCurso(), 4096);
}

// ---- The reading in course ---------------------------------------------------------------

bool TF_ArquivoRetornoDetalhe::ultimaLinha() const {
    return ProgressaoImportacao.Max() <= 0 || ProgressaoImportacao.Position() >= ProgressaoImportacao.Max();
}

void TF_ArquivoRetornoDetalhe::acompanhaLeitura(int posicao, int maximo) {
    if (emLinha_)
        return;
    if (posicao == 0)
        ConcluiLeitura();          // a new file: nothing of the last one is kept
    else if (maximo > 0 && posicao >= maximo && leitura_)
        descarregaLinhas();        // the last line (a trailer ends most files)
}

void TF_ArquivoRetornoDetalhe::descarregaLinhas() {
    if (!leitura_)
        return;
    aplicaRecusas(leitura_->lote.Grava(*session_));
    liberaLinhas(leitura_->lote.EmCurso(), 1);
}

void TF_ArquivoRetornoDetalhe::liberaLinhas(std::size_t emCurso, int aoMenos) {
    if (!AoLiberarLinha || cdsRetorno.State() != DatasetState::Browse)
        return;
    // The lines still in course are the last ones appended; the refused ones have left.
    const int feitas = cdsRetorno.RecordCount() - int(emCurso) - 1;
    if (feitas < aoMenos)
        return;
    const Dataset::Bookmark atual = cdsRetorno.GetBookmark();
    cdsRetorno.First();
    for (int i = 0; i < feitas; ++i, cdsRetorno.Next())
        AoLiberarLinha(cdsRetorno);
    cdsRetorno.DropFirstRows(feitas);
    liberadas_ += feitas;
    if (cdsRetorno.BookmarkValid(atual))
        cdsRetorno.GotoBookmark(atual);
}

void TF_ArquivoRetornoDetalhe::ConcluiLeitura() {
    emLinha_ = false;
    if (!leitura_)
        return;
    descarregaLinhas();
    leitura_.reset();
}

void TF_ArquivoRetornoDetalhe::aplicaRecusas(const std::vector<LoteLinhasRetorno::Recusa>& recusas) {
    for (const LoteLinhasRetorno::Recusa& r : recusas) {
        if (cdsRetorno.Locate(QStringLiteral("ID_ARQUIVO_RETORNO"), QVariant(qlonglong(r.id))))
            cdsRetorno.Delete();
        auto onde = std::upper_bound(LinhasRejeitadas.begin(), LinhasRejeitadas.end(), r.linhaArquivo,
                                     [](int linha, const LinhaRejeitada& x) { return linha < x.Linha; });
        LinhasRejeitadas.insert(onde, {r.linhaArquivo, r.motivo});
    }
    if (!recusas.empty())
        cdsRetorno.Last();
}

void TF_ArquivoRetornoDetalhe::AbreLinhas() {
    ConcluiLeitura();
    Query q(RequireSession());
    q.SQL = QStringLiteral(
        "SELECT a.*, c.nome,"
        "       CASE a.situacao WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' END AS desc_situacao,"
        "       c.layout_remessa, c.layout_retorno, t.data_baixa,"
        "       coalesce(c.valor_liquidar_retorno, 'P') AS valor_liquidar_retorno,"
        "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto"
        "  FROM praxo_fin.arquivo_retorno a"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = a.sequencial_conta_corrente"
        "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
        " WHERE a.sequencial_retorno = :sequencial_retorno"
        " ORDER BY a.linha, a.id_arquivo_retorno");
    q.ParamByName(QStringLiteral("sequencial_retorno"),
                  qlonglong(ValorCabecalho(QStringLiteral("SEQUENCIAL_RETORNO")).toLongLong()));
    q.Open();

    // The dataset keeps its own field types; each value is converted into them.
    std::vector<int> origem(std::size_t(cdsRetorno.FieldCount()), -1);
    for (int i = 0; i < cdsRetorno.FieldCount(); ++i)
        origem[std::size_t(i)] = q.FieldIndex(cdsRetorno.Fields(i).FieldName());
    cdsRetorno.BeginLoad(std::size_t(q.RecordCount()));
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<QVariant> valores(std::size_t(cdsRetorno.FieldCount()));
        for (int i = 0; i < cdsRetorno.FieldCount(); ++i) {
            const int j = origem[std::size_t(i)];
            if (j < 0 || q.Fields(j).IsNull())
                continue;
            const Field& de = q.Fields(j);
            switch (cdsRetorno.Fields(i).DataType()) {
            case FieldType::LargeInt: valores[std::size_t(i)] = qlonglong(de.AsLargeInt()); break;
            case FieldType::Integer: valores[std::size_t(i)] = de.AsInteger(); break;
            case FieldType::Float: valores[std::size_t(i)] = de.AsFloat(); break;
            case FieldType::Date: valores[std::size_t(i)] = de.AsDate(); break;
            default: valores[std::size_t(i)] = de.AsString(); break;
            }
        }
        cdsRetorno.LoadRow(std::move(valores));
    }
    cdsRetorno.EndLoad();
    liberadas_ = 0;
    cdsRetorno.First();
}

void TF_ArquivoRetornoDetalhe::ExcluiLinhas() {
    ConcluiLeitura();
    RequireSession().Execute(
        QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :sequencial_retorno"),
        {{QStringLiteral("sequencial_retorno"),
          qlonglong(ValorCabecalho(QStringLiteral("SEQUENCIAL_RETORNO")).toLongLong())}});
    cdsRetorno.EmptyDataSet();
    liberadas_ = 0;
}

// ---- Messages ----------------------------------------------------------------------------

int TF_ArquivoRetornoDetalhe::ExibeMensagem(const QString& Msg, TtipoMensagem tipoMensagem) {
    MessageKind kind;
    DialogButtons buttons = mbOK;
    DialogButton padrao = mbOK;
    switch (tipoMensagem) {
    case TtipoMensagem::alerta: kind = MessageKind::Warning; break;
    case TtipoMensagem::erro: kind = MessageKind::Error; break;
    case TtipoMensagem::confirmacao:
        kind = MessageKind::Confirmation;
        buttons = mbYes | mbNo;
        padrao = mbYes;
        break;
    case TtipoMensagem::informacao: kind = MessageKind::Information; break;
    default: return 0;
    }
    UltimaMensagem = Msg;
    switch (Dialogs().Message(kind, CaptionFor(kind), Msg, buttons, padrao)) {
    case mbOK: return 1;
    case mbCancel: return 2;
    case mbYes: return 6;
    case mbNo: return 7;
    default: return 0;
    }
}

} // namespace praxo
