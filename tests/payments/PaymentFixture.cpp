#include "PaymentFixture.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <optional>

namespace praxo::pagamento::test {
namespace {

enum class T { S, N, D };

// Every column of the item query the generators read, with its kind.
const std::vector<std::pair<const char*, T>> kItemColumns{
    {"TIPO", T::S}, {"CODIGO_EMPRESA", T::N}, {"SEQUENCIAL_ITEM_PAGAMENTO", T::N}, {"SEQUENCIAL_TITULO_PAGAR", T::N},
    {"NUMERO_TITULO", T::S}, {"DATA_EMISSAO", T::S}, {"DATA_VENCIMENTO_SEM_FORMATO", T::D}, {"DATA_VENCIMENTO", T::S},
    {"DATA_DESCONTO", T::S}, {"DATA_DESCONTO1", T::D}, {"DATA_VENCIMENTO_ORIGINAL", T::D}, {"TIPO_DESCONTO", T::S},
    {"DESCONTO", T::N}, {"DESCONTO_DIARIO", T::N}, {"DESPESAS", T::N}, {"ABATIMENTO", T::N}, {"MULTA", T::N},
    {"MORA_DIARIA", T::N}, {"TIPO_DOCUMENTO", T::S}, {"DIGITO_CODIGO_BARRA", T::S}, {"DATA_VENCIMENTO_BOLETO", T::D},
    {"DATA_PAGAMENTO_BOLETO", T::D}, {"CODIGO_INDICE", T::N}, {"CODIGO_MOEDA", T::N}, {"VALOR_DOCUMENTO", T::N},
    {"DIAS_ATRASO", T::N}, {"CARTEIRA", T::S}, {"NOSSO_NUMERO", T::S}, {"FATOR_VENCIMENTO", T::S},
    {"MODALIDADE_PAGAMENTO", T::S}, {"CAMPO_LIVRE", T::S}, {"INSTRUCAO", T::S}, {"FINALIDADE_DOC", T::S},
    {"TIPO_CONTA_TITULO_PAGAR", T::S}, {"TIPO_PESSOA", T::S}, {"CODIGO_FORNECEDOR", T::N},
    {"RAZAO_SOCIAL_FORNECEDOR", T::S}, {"ENDERECO_FORNECEDOR", T::S}, {"BAIRRO_FORNECEDOR", T::S},
    {"CIDADE_FORNECEDOR", T::S}, {"CEP_FORNECEDOR", T::S}, {"CGC_FORNECEDOR", T::S}, {"UF_FORNECEDOR", T::S},
    {"CPF_FORNECEDOR", T::S}, {"TIPO_CONTA", T::S}, {"CODIGO_BANCO_FORNECEDOR", T::S},
    {"CODIGO_AGENCIA_FORNECEDOR", T::S}, {"DIGITO_AGENCIA_FORNECEDOR", T::S}, {"CONTA_CORRENTE", T::S},
    {"DIGITO_CONTA_CORRENTE", T::S}, {"RAZAO_SOCIAL_FAVORECIDO", T::S}, {"TIPO_PESSOA_FAVORECIDO", T::S},
    {"CNPJ_FAVORECIDO", T::S}, {"CPF_FAVORECIDO", T::S}, {"HORA_CONSULTA_SALDO", T::S}, {"VALOR_BRUTO", T::N},
    {"CODIGO_COMPENSACAO", T::S}, {"TIPO_CONTRIBUINTE", T::S}, {"ID_CONTRIBUINTE", T::S},
    {"NOME_CONTRIBUINTE", T::S}, {"CODIGO_RECEITA_TRIBUTO", T::S}, {"NUMERO_REFERENCIA_TRIBUTO", T::S},
    {"CODIGO_DIVIDA_ATIVA", T::S}, {"INSCRICAO_ESTADUAL_TRIBUTO", T::S}, {"NUMERO_PARCELA_NOTIFICACAO", T::S},
    {"EXERCICIO", T::S}, {"VALOR_RECEITA_BRUTA_ACUMULADA", T::N}, {"PAGAMENTO_FGTS", T::N}, {"ID_FGTS", T::S},
    {"NUMERO_LACRE_CONECT_SOCIAL", T::S}, {"DIGITO_LACRE_CONECT_SOCIAL", T::S}, {"CODIGO_BARRA_BOLETO", T::S},
    {"TAXA_BOLETO", T::N}, {"VALOR_OUTRAS_ENTIDADES", T::N}, {"ORIGEM", T::S}, {"CODIGO_RASTREAMENTO", T::S},
    {"CODIGO_MOTIVO_ALEGACAO", T::S}, {"RECONHECIMENTO_DIVIDA", T::S}, {"MOEDA", T::S},
    {"RAZAO_SOCIAL_PAGADOR", T::S}, {"TIPO_PESSOA_PAGADOR", T::S}, {"CNPJ_CPF_PAGADOR", T::S},
    {"RAZAO_SOCIAL_SACADOR", T::S}, {"TIPO_PESSOA_SACADOR", T::S}, {"CNPJ_CPF_SACADOR", T::S},
    {"COMP_TIPO_SERVICO", T::S}, {"VALOR_MORA", T::N}, {"QTD_PAGAMENTOS", T::N}, {"VALOR_TOTAL", T::N},
    {"CODIGO_ISPB", T::S}, {"TIPO_CHAVE", T::S}, {"CHAVE_PIX", T::S}, {"PIX_QRCODE", T::S},
    {"EMAIL_FORNECEDOR", T::S}, {"FONE_FORNECEDOR", T::S}, {"LINHA_DIGITAVEL_BOLETO", T::S},
    {"CODIGO_PARAMETRO_PAG_INSS", T::S}, {"RENAVAM", T::S}, {"PLACA", T::S}, {"UNIDADE_FEDERATIVA", T::S},
    {"CODIGO_MUNICIPIO", T::S}, {"VALOR_HONORARIO", T::N}, {"CONTA_CORRENTE_HSBC", T::S},
    {"DIGITO_CONTA_CORRENTE_HSBC", T::S}, {"CODIGO_FILIAL", T::S}, {"INDICATIVO_FORMA_PAGAMENTO", T::S},
    {"DATA_PAGAMENTO_SEM_FORMATO", T::D}, {"INFORMACAO_PIX", T::S},
    {"NOVO_RENAVAM", T::S}, {"OBSERVACAO_PAGFOR", T::S}, {"DESCRICAO_MODALIDADE", T::S},
    {"NUMERO_TITULO_BANCO", T::S}, {"NOME_BANCO_FORNECEDOR", T::S},
};

FieldType typeOf(T t) { return t == T::N ? FieldType::Float : t == T::D ? FieldType::Date : FieldType::String; }

void addFields(Dataset& q, const Cells& cells) {
    for (const auto& [name, value] : cells) {
        FieldType type = FieldType::String;
        if (value.typeId() == QMetaType::QDate)
            type = FieldType::Date;
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                 value.typeId() == QMetaType::LongLong)
            type = FieldType::Float;
        q.AddField(name, type);
    }
}

void loadOne(PaymentQuery& q, const Cells& cells) {
    std::vector<QVariant> row;
    for (const auto& [name, value] : cells)
        row.push_back(value);
    q.BeginLoad();
    q.LoadRow(std::move(row));
    q.EndLoad();
}

QString text(const Cells& c, const char* name) {
    auto it = c.find(QLatin1String(name));
    return it == c.end() ? QString() : it->second.toString();
}

double number(const Cells& c, const char* name) {
    auto it = c.find(QLatin1String(name));
    return it == c.end() ? 0.0 : it->second.toDouble();
}

// Loads item rows into the item query column by column: each cell goes straight into its
// column's typed storage, with no row of variants in between.
class ItemLoader {
public:
    ItemLoader(Dataset& q, std::size_t rows) : q_(q) {
        q.BeginLoad(rows);
        for (const auto& [name, kind] : kItemColumns) {
            const int index = q.FieldIndex(QString::fromLatin1(name));
            if (index >= 0)
                indexOf_.insert(QString::fromLatin1(name), index);
            columnOf_.push_back(index);
        }
        for (int i = 0; i < q.FieldCount(); ++i)
            columns_.push_back(&q.LoadColumn(i));
        cells_.assign(columns_.size(), nullptr);
        computed_.resize(columns_.size());
        last_.assign(columns_.size(), {nullptr, 0});
    }

    // A prepared row's cells (in the order of the item columns), each at its column.
    void Place(const std::vector<QVariant>& cells) {
        std::fill(cells_.begin(), cells_.end(), nullptr);
        for (std::size_t k = 0; k < cells.size() && k < columnOf_.size(); ++k)
            if (columnOf_[k] >= 0)
                cells_[std::size_t(columnOf_[k])] = &cells[k];
    }

    // A column's index for Set, -1 when the query has no such column.
    int Index(const char* column) const { return indexOf_.value(QLatin1String(column), -1); }
    // A computed cell of the row, in place of what the row holds.
    void Set(int index, double value) {
        if (index < 0)
            return;
        computed_[std::size_t(index)] = QVariant(value);
        cells_[std::size_t(index)] = &computed_[std::size_t(index)];
    }

    void Append() {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            DatasetColumn& column = *columns_[c];
            const QVariant* value = cells_[c];
            if (!value || !value->isValid())
                column.AppendNull();
            else if (column.StorageKind() == DatasetColumn::Kind::Text && value->typeId() == QMetaType::QString)
                appendText(c, column, *static_cast<const QString*>(value->constData()));
            else if (column.StorageKind() == DatasetColumn::Kind::Double && value->typeId() == QMetaType::Double)
                column.AppendDouble(*static_cast<const double*>(value->constData()));
            else
                column.Append(*value);
        }
        q_.LoadRows(1);
    }

private:
    // The rows mostly share their texts (copies of one literal): a text at the address and of
    // the size of the column's previous one is the same text, stored again without converting.
    void appendText(std::size_t c, DatasetColumn& column, const QString& text) {
        const std::size_t rows = column.Size();
        if (rows > 0 && !text.isNull() && last_[c].first == text.constData() && last_[c].second == text.size() &&
            !column.IsNull(rows - 1)) {
            column.AppendCopy(rows - 1);
            return;
        }
        column.AppendText(text);
        last_[c] = {text.isNull() ? nullptr : text.constData(), text.size()};
    }

    Dataset& q_;
    std::vector<std::pair<const QChar*, qsizetype>> last_;  // the previous text of each column
    QHash<QString, int> indexOf_;
    std::vector<int> columnOf_;  // by item column, its index in the query (-1: none)
    std::vector<DatasetColumn*> columns_;
    std::vector<const QVariant*> cells_;
    std::vector<QVariant> computed_;
};

} // namespace

std::vector<LogRow> MemoryStore::ReadLog(qint64 run) {
    std::vector<LogRow> rows;
    for (const Logged& l : log)
        if (l.run == run)
            rows.push_back({l.titulo, QString(), l.fornecedor, QString(), l.mensagem});
    return rows;
}

std::optional<SettledTitle> MemoryStore::FindSettledTitle(double titulo) {
    if (!settled.count(titulo))
        return std::nullopt;
    return pagamento::SettledTitle{titulo, 6001};
}

QString MemoryStore::SupplierKind(double fornecedor) {
    auto it = supplierKinds.find(fornecedor);
    return it == supplierKinds.end() ? QStringLiteral("J") : it->second;
}

namespace {

// A whole number with an optional sign and blanks around it, or nothing.
std::optional<__int128> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        i = 1;
    if (i >= t.size() || t.size() - i > 36)
        return std::nullopt;
    __int128 n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        n = n * 10 + (t[i].unicode() - u'0');
    }
    return negative ? -n : n;
}

} // namespace

QString MemoryStore::ControlePagamentoUnibanco(const QString& dados, const QString& valor, const QString& tipo) {
    if (++controles == failControlAt)
        throw Error(QStringLiteral("falha simulada da consulta do número de controle"));
    if (control)
        return control(dados, valor, tipo);
    const auto d = wholeNumber(dados);
    const auto v = wholeNumber(valor);
    const auto t = wholeNumber(tipo);
    if (!d || !v || !t)
        throw Error(QStringLiteral("controle com operando não numérico: %1, %2, %3").arg(dados, valor, tipo));
    __int128 r = (*d + *v) * *t;
    const bool negative = r < 0;
    QString digits;
    for (__int128 m = negative ? -r : r; m > 0; m /= 10)
        digits.prepend(QChar(u'0' + int(m % 10)));
    QString resultado = (negative ? QStringLiteral("-") : QString()) + digits.rightJustified(18, u'0');
    const qsizetype inicio = std::max<qsizetype>(resultado.size() - 18, 1);
    return resultado.mid(inicio - 1, 18).rightJustified(18, u'0');
}

void MemoryStore::MarkSent(qint64 pagamento, qint64 conta, const QString& nome, const QString&, const QString&) {
    if (failMarking)
        throw Error(QStringLiteral("falha simulada ao marcar o pagamento"));
    if (payments[pagamento].situacao == QLatin1String("E"))
        throw Error(QStringLiteral("O pagamento %1 já foi enviado ao banco.").arg(pagamento));
    payments[pagamento] = {QStringLiteral("E"), nome};
    counters[conta] += 1;
}

void MemoryStore::UndoSent(qint64 pagamento, qint64 conta, const Situation& before) {
    payments[pagamento] = before;
    counters[conta] -= 1;
}

QStringList MemoryStore::Messages() const {
    QStringList out;
    for (const Logged& l : log)
        out << l.mensagem;
    return out;
}

PaymentFixture::PaymentFixture() {
    previous_ = CurrentDialogBackend();
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    QDir().mkpath(Folder());
    pagamento = {
        {QStringLiteral("SEQUENCIAL_PAGAMENTO"), 60002.0},
        {QStringLiteral("DATA_PAGAMENTO"), QDate(2026, 12, 21)},
        {QStringLiteral("DATA_PAGAMENTO_ARQUIVO"), QStringLiteral("20261221")},
        {QStringLiteral("NUMERO_PAGAMENTO"), 102.0},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
        {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), 60002.0},
        {QStringLiteral("CODIGO_BANCO"), 1.0},
        {QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CNAB 240")},
        {QStringLiteral("REMESSA_PIX"), 0.0},
    };
    parametro = {
        {QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"), Folder()},
        {QStringLiteral("CODIGO_BANCO"), 1.0},
        {QStringLiteral("BANCO"), QStringLiteral("BANCO DO BRASIL S.A.")},
        {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("0123")},
        {QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("4")},
        {QStringLiteral("NUMERO_CONTA"), QStringLiteral("60002")},
        {QStringLiteral("DIGITO_CONTA"), QStringLiteral("5X")},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
        {QStringLiteral("TIPO_INSCRICAO_EMPRESA"), QStringLiteral("02")},
        {QStringLiteral("CNPJ_EMPRESA"), QStringLiteral("47.381.629/0001-92")},
        {QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"), QStringLiteral("000123456")},
        {QStringLiteral("IDENTIFICACAO_EMPRESA"), QStringLiteral("123456")},
        {QStringLiteral("CONTA_COMPLEMENTAR"), QStringLiteral("0000000")},
        {QStringLiteral("ENDERECO"), QStringLiteral("AVENIDA PAULISTA 1000")},
        {QStringLiteral("CIDADE"), QStringLiteral("SÃO PAULO")},
        {QStringLiteral("CEP"), QStringLiteral("01310")},
        {QStringLiteral("COMPLEMENTO_CEP"), QStringLiteral("100")},
        {QStringLiteral("UF"), QStringLiteral("SP")},
        {QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), QStringLiteral("089")},
        {QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"), QStringLiteral("01600")},
    };
    store.payments[60002] = {QStringLiteral("A"), QString()};
    SetLocalClock([this] { return agora; });
}

PaymentFixture::~PaymentFixture() {
    SetLocalClock({});
    SetDialogBackend(previous_);
}

Cells& PaymentFixture::AddItem(const Cells& changes) {
    const double n = double(items.size() + 1);
    Cells item{
        {QStringLiteral("TIPO"), QStringLiteral("D")},
        {QStringLiteral("CODIGO_EMPRESA"), 1.0},
        {QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), 62000.0 + n},
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 60200.0 + n},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("550%1").arg(int(n))},
        {QStringLiteral("DATA_EMISSAO"), QStringLiteral("20261201")},
        {QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"), QDate(2026, 12, 21)},
        {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("20261221")},
        {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QDate(2026, 12, 21)},
        {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")},
        {QStringLiteral("CODIGO_INDICE"), 9.0},
        {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")},
        {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20")},
        {QStringLiteral("TIPO_CONTA_TITULO_PAGAR"), QStringLiteral("01")},
        {QStringLiteral("TIPO_PESSOA"), QStringLiteral("J")},
        {QStringLiteral("CODIGO_FORNECEDOR"), 6001.0},
        {QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("PAPELARIA CONCEIÇÃO LTDA")},
        {QStringLiteral("ENDERECO_FORNECEDOR"), QStringLiteral("RUA DAS FLORES, 120")},
        {QStringLiteral("BAIRRO_FORNECEDOR"), QStringLiteral("CENTRO")},
        {QStringLiteral("CIDADE_FORNECEDOR"), QStringLiteral("CAMPINAS")},
        {QStringLiteral("CEP_FORNECEDOR"), QStringLiteral("13010-050")},
        {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("UF_FORNECEDOR"), QStringLiteral("SP")},
        {QStringLiteral("CPF_FORNECEDOR"), QStringLiteral("112223330001081")},
        {QStringLiteral("TIPO_CONTA"), QStringLiteral("1")},
        {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("341")},
        {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("4321")},
        {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("0")},
        {QStringLiteral("CONTA_CORRENTE"), QStringLiteral("98765")},
        {QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("4")},
        {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("PAPELARIA CONCEIÇÃO LTDA")},
        {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")},
        {QStringLiteral("CNPJ_FAVORECIDO"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("VALOR_BRUTO"), 1000.0},
        {QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("018")},
        {QStringLiteral("COMP_TIPO_SERVICO"), QStringLiteral("01")},
        {QStringLiteral("ORIGEM"), QStringLiteral("D")},
    };
    for (const auto& [name, value] : changes)
        item[name] = value;
    items.push_back(item);
    return items.back();
}

void PaymentFixture::ForBradesco() {
    pagamento[QStringLiteral("CODIGO_BANCO")] = 237.0;
    pagamento[QStringLiteral("LEIAUTE_PAGFOR")] = QStringLiteral("CNAB 500");
    parametro[QStringLiteral("CODIGO_BANCO")] = 237.0;
}

void PaymentFixture::ForBrasil() {}

void PaymentFixture::ForBank(double banco, const QString& nome, const QString& leiaute) {
    pagamento[QStringLiteral("CODIGO_BANCO")] = banco;
    pagamento[QStringLiteral("LEIAUTE_PAGFOR")] = leiaute;
    parametro[QStringLiteral("CODIGO_BANCO")] = banco;
    parametro[QStringLiteral("BANCO")] = nome;
}

void PaymentFixture::ForGeneric() {
    pagamento[QStringLiteral("CODIGO_BANCO")] = 41.0;
    parametro[QStringLiteral("CODIGO_BANCO")] = 41.0;
    parametro[QStringLiteral("BANCO")] = QStringLiteral("BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.");
    parametro[QStringLiteral("DIGITO_CONTA")] = QStringLiteral("1");
}

std::shared_ptr<PreparedItems> PaymentFixture::prepareItems(const std::vector<Cells>& cells) {
    QHash<QString, std::size_t> columnOf;
    for (std::size_t k = 0; k < kItemColumns.size(); ++k)
        columnOf.insert(QString::fromLatin1(kItemColumns[k].first), k);
    auto prepared = std::make_shared<PreparedItems>();
    Dataset& rows = prepared->rows;
    for (const auto& [name, kind] : kItemColumns)
        rows.AddField(QString::fromLatin1(name), typeOf(kind));
    rows.CreateDataSet();
    ItemLoader loader(rows, cells.size());
    const int mora = loader.Index("VALOR_MORA");
    std::vector<QVariant> placed(kItemColumns.size());
    prepared->keys.reserve(cells.size());
    for (const Cells& r : cells) {
        std::fill(placed.begin(), placed.end(), QVariant());
        for (const auto& [name, value] : r)
            if (const auto it = columnOf.constFind(name); it != columnOf.cend())
                placed[*it] = value;
        loader.Place(placed);
        const double atraso = number(r, "DIAS_ATRASO");
        loader.Set(mora, atraso > 0 ? atraso * number(r, "MORA_DIARIA") : 0.0);
        loader.Append();
        prepared->keys.push_back({text(r, "MODALIDADE_PAGAMENTO"), text(r, "FINALIDADE_DOC"), number(r, "VALOR_BRUTO")});
    }
    rows.EndLoad();
    return prepared;
}

void PaymentFixture::Prepare() { prepared_ = prepareItems(items); }

void PaymentFixture::build() {
    form = std::make_unique<TF_Enviar_Pagamento_Banco>();
    addFields(form->Q_Pagamento, pagamento);
    const Cells pagamentoCells = pagamento;
    form->Q_Pagamento.Fetch = [pagamentoCells](PaymentQuery& q) { loadOne(q, pagamentoCells); };
    form->Q_Pagamento.Open();
    addFields(form->Q_Parametro, parametro);
    const Cells parametroCells = parametro;
    form->Q_Parametro.Fetch = [parametroCells](PaymentQuery& q) { loadOne(q, parametroCells); };
    form->Q_Parametro.Open();

    for (const auto& [name, kind] : kItemColumns)
        form->Q_Arquivo.AddField(QString::fromLatin1(name), typeOf(kind));
    // The items as a result set already received: prepared ahead of the runs, or now.
    const std::shared_ptr<PreparedItems> prepared = prepared_ ? prepared_ : prepareItems(items);
    // The rows of each batch, (MODALIDADE_PAGAMENTO, FINALIDADE_DOC), gathered at the first
    // batch query of a run.
    auto batches = std::make_shared<std::map<std::pair<QString, QString>, std::vector<std::size_t>>>();
    form->Q_Arquivo.Fetch = [prepared, batches](PaymentQuery& q) {
        const auto& keys = prepared->keys;
        std::vector<std::size_t> all;
        const std::vector<std::size_t>* chosen = &all;
        if (q.SQL.contains(QLatin1String(":MODALIDADE_PAGAMENTO"))) {
            if (batches->empty())
                for (std::size_t i = 0; i < keys.size(); ++i)
                    (*batches)[{keys[i].modalidade, keys[i].finalidade}].push_back(i);
            const auto it = batches->find({q.ParamValue(QStringLiteral("MODALIDADE_PAGAMENTO")).toString(),
                                           q.ParamValue(QStringLiteral("FINALIDADE_DOC")).toString()});
            if (it != batches->end())
                chosen = &it->second;
        } else {
            all.resize(keys.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = i;
        }
        double total = 0;
        for (const std::size_t i : *chosen)
            total += keys[i].valorBruto;
        // The chosen rows copied column by column; the two columns computed over the
        // selection take the selection's figures.
        const int quantidade = q.FieldIndex(QStringLiteral("QTD_PAGAMENTOS"));
        const int valorTotal = q.FieldIndex(QStringLiteral("VALOR_TOTAL"));
        Dataset& source = prepared->rows;
        q.BeginLoad(chosen->size());
        for (int c = 0; c < q.FieldCount(); ++c) {
            DatasetColumn& column = q.LoadColumn(c);
            if (c == quantidade || c == valorTotal)
                for (std::size_t i = 0; i < chosen->size(); ++i)
                    column.AppendDouble(c == quantidade ? double(chosen->size()) : total);
            else
                column.AppendRowsOf(source.LoadColumn(c), *chosen);
        }
        q.LoadRows(chosen->size());
        q.EndLoad();
    };
    form->SQLArquivo = QStringLiteral("SELECT V.* FROM itens V");

    form->Q_Remessa.AddField(QStringLiteral("REMESSA"), FieldType::Float);
    const qint64 numero = remessa;
    form->Q_Remessa.Fetch = [numero](PaymentQuery& q) { loadOne(q, {{QStringLiteral("REMESSA"), double(numero)}}); };

    for (const char* name : {"NUMERO_LOTE", "QTDE_LOTES"})
        form->Q_Lote.AddField(QString::fromLatin1(name), FieldType::Float);
    for (const char* name : {"FINALIDADE_DOC", "MODALIDADE_PAGAMENTO"})
        form->Q_Lote.AddField(QString::fromLatin1(name), FieldType::String);
    const auto extra = extraBatches;
    form->Q_Lote.Fetch = [prepared, extra](PaymentQuery& q) {
        std::vector<std::pair<QString, QString>> pairs = extra;
        for (const PreparedItems::Key& r : prepared->keys) {
            const std::pair<QString, QString> p{r.finalidade, r.modalidade};
            if (!p.first.isEmpty() && std::find(pairs.begin(), pairs.end(), p) == pairs.end())
                pairs.push_back(p);
        }
        std::sort(pairs.begin(), pairs.end());
        q.BeginLoad();
        for (std::size_t i = 0; i < pairs.size(); ++i)
            q.LoadRow({double(i + 1), double(pairs.size()), pairs[i].first, pairs[i].second});
        q.EndLoad();
    };
}

std::optional<PaymentResult> PaymentFixture::Run(const QString& exportName) {
    build();
    const GeneratorDescription* generator = FindGenerator(exportName);
    if (!generator)
        throw Error(QStringLiteral("sem gerador ") + exportName);
    PaymentServices services;
    services.store = &store;
    services.openFile = openFile;
    services.showReport = [this](const QString& text) { report = text; };
    try {
        return RunGenerator(*generator, *form, dialog, services);
    } catch (const Abort&) {
        return std::nullopt;
    }
}

QStringList PaymentFixture::Shown() const {
    QStringList out;
    for (const auto& s : dialogs->Shown())
        out << s.text;
    return out;
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace praxo::pagamento::test
