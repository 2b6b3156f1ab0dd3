/*
 * Applies an entry picked from a fixed list of payment kinds to the instruction row. The index
 * selects a description and a two-digit code, both are stored, and the code decides which columns
 * are emptied or filled from the supplier before ConfigurePage runs on the result. The table, the
 * entry texts and the index lookup share one order, so an index from one fits the others.
 */
#include "Cnab240List.h"

namespace praxo::modality {
namespace {

struct Entry {
    const char* text;
    const char* code;
    // Part of the stored description: it is joined to the text both when DESCRICAO_MODALIDADE is
    // written and when an entry is looked up, so changing it would leave rows stored earlier
    // without a match.
    const char* tail;  // what the list's text carries after the entry
};

// Sorted as the list keeps them.
const Entry kEntries[] = {
    {"Cadastro de favorecidos", "99", " \t"},
    {"Cartão Salário", "04", "\t"},
    {"Cheque Pagamento / Administrativo", "02", "\t"},
    {"Crédito em Conta Corrente", "01", "\t"},
    {"Crédito em Conta Poupança", "05", "\t"},
    {"Débito em Conta Corrente", "50", "\t"},
    {"Depósito Judicial em Conta Corrente", "71", "\t"},
    {"Depósito Judicial em Poupança", "72", "\t"},
    {"DOC/TED", "03", "\t"},
    {"Extrato de Conta Corrente", "40", "\t"},
    {"Extrato de Conta Investimento", "73", "\t"},
    {"Extrato para Gestão de Caixa", "70", "\t"},
    {"Liquidação de Títulos do Próprio Banco", "30", ""},
    {"OP à Disposição", "10", "\t"},
    {"Pagamento com Autenticação", "20", "\t"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", "\t"},
    {"Pagamento de Títulos de Outros Bancos", "31", ""},
    {"Pix QR-CODE", "47", ""},
    {"Pix Transferência", "45", ""},
    {"TED - Mesma Titularidade", "43", " \t"},
    {"TED - Outra Titularidade", "41", " \t"},
    {"TED para Transferência de Conta Investimento", "44", "\t"},
    {"Tributo - DARF Normal", "16", "\t"},
    {"Tributo - DARF Simples", "18", "\t"},
    {"Tributo - DARJ", "21", "\t"},
    {"Tributo - DPVAT", "27", "\t"},
    {"Tributo - GARE-SP DR", "23", "\t"},
    {"Tributo - GARE-SP ICMS", "22", "\t"},
    {"Tributo - GARE-SP ITCMD", "24", "\t"},
    {"Tributo - GPS (Guia da Previdência Social)", "17", "\t"},
    {"Tributo - IPTU - Prefeituras", "19", "\t"},
    {"Tributo - IPVA", "25", "\t"},
    {"Tributo - Licenciamento", "26", "\t"},
};

void clear(Row& row, std::initializer_list<const char*> columns) {
    for (const char* c : columns) row[QString::fromLatin1(c)] = QVariant();
}

void clearAgencyAndAccount(Row& row) {
    clear(row, {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
}

void clearAccount(Row& row) {
    clearAgencyAndAccount(row);
    clear(row, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
}

} // namespace

QStringList BradescoCnab240Entries() {
    QStringList entries;
    for (const Entry& e : kEntries) entries << QString::fromUtf8(e.text) + QString::fromLatin1(e.tail);
    return entries;
}

// Letter case is ignored but the tail counts: "Cartão Salário" without its tab gives -1, which
// ChooseBradescoCnab240Entry ignores.
int BradescoCnab240EntryOf(const QString& descricao) {
    const QStringList entries = BradescoCnab240Entries();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(descricao, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ChooseBradescoCnab240Entry(int index, const PageContext& context, const SupplierPix& supplier, Row& row,
                                FormState& state) {
    if (index < 0 || index >= int(std::size(kEntries))) return;
    const Entry& e = kEntries[index];
    const QString code = QString::fromLatin1(e.code);
    row["DESCRICAO_MODALIDADE"] = BradescoCnab240Entries().at(index);
    row["MODALIDADE_PAGAMENTO"] = code;
    // Only a new row gets these defaults, which agree with each other: "F" is a natural person and
    // "2" is CPF in kContribuinteCnpj1, the list of TabTributoBradesco.
    if (context.inserting) {
        row["TIPO_PESSOA_FAVORECIDO"] = QStringLiteral("F");
        row["TIPO_CONTRIBUINTE"] = QStringLiteral("2");
        row["FINALIDADE_DOC"] = QStringLiteral("01");
    }
    if (code == QLatin1String("02")) clearAgencyAndAccount(row);
    if (code == QLatin1String("47")) {
        clearAccount(row);
        clear(row, {"TIPO_CHAVE", "CHAVE_PIX"});
    }
    if (code == QLatin1String("45")) {
        // The supplier's data only fills gaps; key and key type are tested separately, so either
        // one already in the row stays.
        if (IsEmpty(row, "CHAVE_PIX")) row["CHAVE_PIX"] = supplier.chavePix;
        if (IsEmpty(row, "TIPO_CHAVE")) row["TIPO_CHAVE"] = supplier.tipoChave;
        clearAccount(row);
        clear(row, {"PIX_QRCODE"});
    }
    if (code != QLatin1String("16")) clear(row, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
    ConfigurePage(context, row, state);
    // Comes after ConfigurePage so that these two settings stand, whatever it wrote to the state.
    if (code == QLatin1String("45") || code == QLatin1String("47")) {
        state.visible["TabPix"] = true;
        state.active["pgFormaLancBradesco"] = QStringLiteral("TabPix");
    }
}

} // namespace praxo::modality
