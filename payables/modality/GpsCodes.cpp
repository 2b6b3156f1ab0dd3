/*
 * Keeps a fixed table of payment codes in memory and offers it in two forms: as the text of an SQL
 * query whose rows are constants, and as a lookup by code. The table is written as plain C data
 * and turned into Qt strings once, on the first call of GpsCodes(). The query and the lookup both
 * read that converted list, so a row added to kCodes appears in both without further work. Nothing
 * here runs a query; GpsCodesQuery only builds the text.
 */
#include "GpsCodes.h"

#include <QStringList>

namespace praxo::modality {
namespace {

// One row of the table in plain types, so that kCodes can be a constant array of literals. The
// members are in the order code, kind, description, while GpsCode has the kind last, so the
// conversion in GpsCodes() has to swap the last two.
struct Entry {
    // The lookup key. No two rows share a code, which lets FindGpsCode stop at its first match.
    int codigo;
    // A single digit kept as text. Because it is one character long, sorting it as text gives the
    // same order as sorting it as a number.
    const char* tipo;
    // Holds accented letters, so its bytes have to be read as UTF-8.
    const char* descricao;
};

// In the order of the INSS table within each kind of identification.
const Entry kCodes[] = {
    {1201, "1", "Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {3204, "1", "Parcelamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {4006, "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {6440, "1", "Pagamento de Dívida Ativa Débito - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {6009, "2", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)"},
    {6106, "2", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)"},
    {6203, "2", "Pagamento de Dívida Ativa Acordo - Referência (Preenchimento exclusivo pelo INSS)"},
    {6300, "2", "Pagamento de Dívida Ativa Cobrança Judicial - Referência (Preenchimento exclusivo pelo INSS)"},
    {8001, "2", "Pagamento de Parcelamento Administrativo - Referência (Preenchimento exclusivo pelo INSS)"},
    {8109, "2", "Pagamento de Parcelamento de Débito - Referência (Preenchimento exclusivo pelo INSS)"},
    {8133, "2", "Pagamento de Parcelamento de Órgão Público - Referência (Preenchimento exclusivo pelo INSS)"},
    {8141, "2", "Pagamento de Parcelamento de Clubes de Futebol - Referência (Preenchimento exclusivo pelo INSS)"},
    {8150, "2", "Pagamento de Parcelamento REFIS - Referência (Preenchimento exclusivo pelo INSS)"},
    {8168, "2", "Pagamento de Parcelamento PAES - Referência (Preenchimento exclusivo pelo INSS)"},
    {8176, "2", "Pagamento de Parcelamento de Débito de Empresa Optante pelo SIMPLES - Referência (Preenchimento exclusivo pelo INSS)"},
    {8206, "2", "Pagamento de Parcelamento Excepcional - Referência (Preenchimento exclusivo pelo INSS)"},
    {8257, "2", "Pagamento de Parcelamento Especial - Referência (Preenchimento exclusivo pelo INSS)"},
    {2003, "3", "Empresas Optantes pelo SIMPLES - CNPJ"},
    {2011, "3", "Empresas Optantes pelo SIMPLES - Reclamatória Trabalhista - CNPJ"},
    {2020, "3", "Empresas Optantes pelo SIMPLES - Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - CNPJ"},
    {2100, "3", "Empresas em Geral CNPJ"},
    {2119, "3", "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades (SESC, SESI, SENAI etc.) - CNPJ"},
    {2305, "3", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ"},
    {2402, "3", "Órgão do Poder Público - CNPJ"},
    {2437, "3", "Órgão do Poder Público - Recolhimento sobre Aquisição de Produto Rural do Produtor Rural Pessoa Física - CNPJ"},
    {2445, "3", "Órgão do Poder Público - Recolhimento sobre Contratação de Transportador Rodoviário Autônomo - CNPJ"},
    {2500, "3", "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - CNPJ"},
    {2607, "3", "Recolhimento sobre a Comercialização de Produto Rural - CNPJ"},
    {2615, "3", "Recolhimento sobre a Comercialização de Produto Rural - Exclusivo para o SENAR - CNPJ"},
    {2631, "3", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"},
    {2640, "3", "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - CNPJ (Uso exclusivo do Órgão Público)"},
    {2909, "3", "Reclamatória Trabalhista - CNPJ"},
    {2917, "3", "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CNPJ"},
    {3000, "3", "ACAL - CNPJ"},
    {4103, "3", "Pagamento de Débito - CNPJ (Preenchimento exclusivo pelo INSS)"},
    {4316, "3", "Pagamento de Parcelamento de Débito - CNPJ (Preenchimento exclusivo pelo INSS)"},
    {5037, "3", "Parcelamento de Débito - Contribuição Patronal - CNPJ"},
    {5045, "3", "Parcelamento de Débito - Contribuição dos Segurados - CNPJ"},
    {5053, "3", "Parcelamento de Débito - Outras Entidades - CNPJ"},
    {5061, "3", "Parcelamento de Débito - Órgão Público - CNPJ"},
    {5088, "3", "Parcelamento de Débito - Empresa Optante pelo SIMPLES - CNPJ"},
    {5096, "3", "Parcelamento de Débito - Clubes de Futebol - CNPJ"},
    {5100, "3", "Parcelamento de Débito - Entidades Filantrópicas - CNPJ"},
    {5118, "3", "Parcelamento de Débito - Produto Rural - CNPJ"},
    {5126, "3", "Parcelamento de Débito - Contribuição retida sobre NF/Fatura - CNPJ"},
    {5134, "3", "Parcelamento de Débito - Reclamatória Trabalhista - CNPJ"},
    {6408, "3", "Pagamento de Dívida Ativa Débito - CNPJ (Preenchimento exclusivo pelo INSS)"},
    {2208, "6", "Empresas em Geral CEI"},
    {2216, "6", "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades (SESC, SESI, SENAI etc.) - CEI"},
    {2321, "6", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI"},
    {2429, "6", "Órgão do Poder Público - CEI"},
    {2658, "6", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CEI"},
    {2682, "6", "Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - CEI (Uso exclusivo do Órgão Público)"},
    {2704, "6", "Recolhimento sobre a Comercialização de Produto Rural - CEI"},
    {2712, "6", "Recolhimento sobre a Comercialização de Produto Rural - Exclusivo para o SENAR - CEI"},
    {2801, "6", "Reclamatória Trabalhista - CEI"},
    {2810, "6", "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CEI"},
    {3107, "6", "ACAL - CEI"},
    {6432, "6", "Pagamento de Dívida Ativa Débito - CEI (Preenchimento exclusivo pelo INSS)"},
    {1007, "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1104, "7", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1120, "7", "Contribuinte Individual - Recolhimento Mensal com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {1147, "7", "Contribuinte Individual - Recolhimento Trimestral com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {1406, "7", "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1457, "7", "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1503, "7", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1554, "7", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1600, "7", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1651, "7", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1708, "7", "Reclamatória Trabalhista - NIT/PIS/PASEP"},
    {6467, "7", "Pagamento de Dívida Ativa Débito - NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)"},
    {6459, "8", "Pagamento de Dívida Ativa Débito - NB (Preenchimento exclusivo pelo INSS)"},
    {9008, "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    {9016, "8", "Devolução de Benefício Parcelado NB (Preenchimento exclusivo pelo INSS)"},
    {4200, "9", "Pagamento de Débito - Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
    {4308, "9", "Pagamento de Parcelamento - Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
};

// Our own constant as an SQL text literal.
QString literal(const QString& text) { return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); }

} // namespace

// The list lives until the program ends and is never changed after it is built, so references and
// pointers into it stay valid. FindGpsCode relies on this when it returns the address of an
// element.
const QList<GpsCode>& GpsCodes() {
    // The lambda runs once, on the first call. C++ makes a second thread that arrives meanwhile
    // wait for the finished list.
    static const QList<GpsCode> all = [] {
        QList<GpsCode> list;
        // The two conversions differ on purpose. The "é" of "Débito" is two bytes in UTF-8 and
        // would come out as two wrong characters if read as Latin-1. The kind is a plain digit,
        // for which both readings give the same text.
        for (const Entry& e : kCodes) list.append({e.codigo, QString::fromUtf8(e.descricao), QString::fromLatin1(e.tipo)});
        return list;
    }();
    return all;
}

// Builds one parenthesised row per code and joins the rows into a VALUES list, so the search reads
// no table. The texts go in as quoted literals with inner quotes doubled, which is enough because
// they all come from kCodes and never from user input.
QString GpsCodesQuery() {
    QStringList rows;
    // The number is filled in first, giving for example "(1120, %2, %3)". The two texts then go in
    // through one arg call, which replaces both markers in a single pass and so does not search
    // the first text for a marker. This matters because some descriptions hold a percent sign, as
    // in "45%".
    for (const GpsCode& g : GpsCodes())
        rows << QStringLiteral("(%1, %2, %3)").arg(g.codigo).arg(literal(g.descricao), literal(g.tipoDocumento));
    // ORDER BY 3 means the third output column, the kind, so moving the columns would change the
    // sort. Rows of the same kind have no order fixed by the query. The column captions are quoted
    // to keep their accents, capitals and spaces.
    return QStringLiteral("SELECT /*PRG #6018 */ g.codigo AS \"Código\", g.descricao AS \"Descrição\", g.tipo AS \"Tipo documento\""
                          " FROM (VALUES %1) AS g(codigo, descricao, tipo) ORDER BY 3")
        .arg(rows.join(QStringLiteral(", ")));
}

// Walks the list from the start, which is cheap at this size. For example, 2100 gives the row of
// kind "3". The caller must test for null before using the result and must not delete it.
const GpsCode* FindGpsCode(int codigo) {
    // The loop variable has to be a reference: with a copy, the returned address would point to a
    // local that is gone after the return.
    for (const GpsCode& g : GpsCodes())
        if (g.codigo == codigo) return &g;
    // Reached for a code outside the table, including 0.
    return nullptr;
}

} // namespace praxo::modality
