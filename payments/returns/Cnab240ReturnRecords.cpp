#include "Cnab240ReturnRecords.h"

#include "payments/files/ItauRecords.h"

#include <algorithm>
#include <stdexcept>

namespace praxo::pagamento::cnab240 {
namespace {

using namespace records;

constexpr FieldSpec ir(int n) {
    constexpr const char* names[] = {"ir1", "ir2", "ir3", "ir4", "ir5"};
    return {229 + 2 * n, 230 + 2 * n, Value(names[n - 1])};
}

RecordLayout segment(const char* name, std::initializer_list<FieldSpec> fields) {
    RecordLayout r{QString::fromUtf8(name), 240, true, fields};
    for (int n = 1; n <= 5; ++n)
        r.fields.push_back(ir(n));
    return r;
}

// A bank's segment: the base table with the named fields moved (or added).
RecordLayout moved(const RecordLayout& base, std::initializer_list<FieldSpec> changes) {
    RecordLayout r = base;
    for (const FieldSpec& c : changes) {
        auto it = std::find_if(r.fields.begin(), r.fields.end(),
                               [&](const FieldSpec& f) { return std::string_view(f.source.name) == c.source.name; });
        if (it != r.fields.end())
            *it = c;
        else
            r.fields.push_back(c);
    }
    std::stable_sort(r.fields.begin(), r.fields.end(), [](const FieldSpec& a, const FieldSpec& b) { return a.start < b.start; });
    return r;
}

const RecordLayout kReconhecimento{QStringLiteral("registro"), 240, false, {
    {1, 3, Value("bancoArquivo")},
    {8, 8, Value("tipoRegistro")},
    {10, 11, Value("servicoLote")},
    {12, 13, Value("formaLote")},
    {14, 14, Value("segmento")},
    {15, 15, Value("movimento")},
    {18, 19, Value("complemento")},
    {18, 19, Value("codigoTributo")},
}};

// FEBRABAN segment A: credit to the payee's account. The company's date and amount (94-101,
// 120-134) and the bank's answer, the date and amount it paid (155-162, 163-177), are two
// facts each.
const RecordLayout kA = segment("segmento A", {
    {21, 23, Value("banco")},
    {24, 28, Value("agencia")},
    {29, 29, Value("digitoAgencia")},
    {30, 41, Value("conta")},
    {42, 42, Value("digitoConta")},
    {44, 73, Value("nome")},
    {74, 93, Value("referencia")},
    {94, 101, Value("vencimento")},
    {120, 134, Value("valorDocumento")},
    {155, 162, Value("pagamento")},
    {163, 177, Value("valorPagamento")},
});

// Segment J: a boleto.
const RecordLayout kJ = segment("segmento J", {
    {18, 20, Value("banco")},
    {62, 91, Value("nome")},
    {92, 99, Value("vencimento")},
    {145, 152, Value("pagamento")},
    {153, 167, Value("valorDocumento")},
    {153, 167, Value("valorPagamento")},
    {183, 202, Value("referencia")},
});

// Segment O: a utility or tax document with a barcode.
const RecordLayout kO = segment("segmento O", {
    {18, 20, Value("banco")},
    {38, 41, Value("agenciaBarras")},
    {42, 48, Value("contaBarras")},
    {62, 91, Value("nome")},
    {92, 99, Value("vencimento")},
    {100, 107, Value("pagamento")},
    {108, 122, Value("valorDocumento")},
    {108, 122, Value("valorPagamento")},
    {123, 142, Value("referencia")},
});

// Segment N: a tax without a barcode; the bank is the file's own.
const RecordLayout kN = segment("segmento N", {
    {1, 3, Value("banco")},
    {18, 37, Value("referencia")},
    {58, 87, Value("nome")},
    {88, 95, Value("vencimento")},
    {88, 95, Value("pagamento")},
    {96, 110, Value("valorDocumento")},
    {96, 110, Value("valorPagamento")},
});

// Itaú: the boleto's value apart from the paid one, and its own O and N. Its segment O
// carries the amount to pay at 122-136 and the amount paid at 145-159.
const RecordLayout kItauJ = moved(kJ, {{100, 114, Value("valorDocumento")}});
const RecordLayout kItauO = moved(kO, {
    {66, 95, Value("nome")},
    {96, 103, Value("vencimento")},
    {122, 136, Value("valorDocumento")},
    {137, 144, Value("pagamento")},
    {145, 159, Value("valorPagamento")},
    {175, 194, Value("referencia")},
});
const RecordLayout kItauN = moved(kN, {
    {44, 58, Value("valorDocumento")},
    {86, 100, Value("valorPagamento")},
    {100, 107, Value("vencimento")},
    {100, 107, Value("pagamento")},
    {166, 195, Value("nome")},
    {196, 215, Value("referencia")},
});

// The positions of a field the payment file wrote (its `n`th occurrence, from 0) in one of
// the Itaú generator's segment N tables, under the return's name for it.
FieldSpec escrito(const RecordLayout& gerado, const char* campo, const char* nome, int n = 0) {
    for (const FieldSpec& f : gerado.fields)
        if (std::string_view(f.source.name) == campo && n-- == 0)
            return {f.start, f.end, Value(nome)};
    throw std::logic_error("campo ausente da tabela do segmento N");
}

// Itaú's tax variants, each read where the payment file wrote it: the tax code at 18-19
// picks the table, and a code without one has no layout to read. GPS carries one date, both
// due and payment date.
struct TributoItau {
    const char* codigo;
    RecordLayout tabela;
};

RecordLayout tributoItau(const RecordLayout& gerado, FieldSpec documento, FieldSpec pago, FieldSpec vencimento) {
    return moved(kItauN, {documento, pago, vencimento, escrito(gerado, "dataPagamento", "pagamento")});
}

const std::vector<TributoItau>& tributosItau() {
    static const std::vector<TributoItau> t = [] {
        const ItauRecords& r = ItauTables();
        const RecordLayout gps = tributoItau(*r.segmentN17, escrito(*r.segmentN17, "valorBruto", "valorDocumento"),
                                             escrito(*r.segmentN17, "valorItem", "valorPagamento"),
                                             escrito(*r.segmentN17, "dataPagamento", "vencimento"));
        auto darf = [](const RecordLayout& g) {
            return tributoItau(g, escrito(g, "valorBruto", "valorDocumento"), escrito(g, "valorItem", "valorPagamento"),
                               escrito(g, "vencimento", "vencimento"));
        };
        const RecordLayout& ipva = *r.segmentN25;
        const RecordLayout veiculo = tributoItau(ipva, escrito(ipva, "valorItem", "valorDocumento"),
                                                 escrito(ipva, "valorItem", "valorPagamento", 1),
                                                 escrito(ipva, "vencimento", "vencimento"));
        return std::vector<TributoItau>{{"01", gps},
                                        {"02", darf(*r.segmentN16)},
                                        {"03", darf(*r.segmentN18)},
                                        {"05", darf(*r.segmentN22)},
                                        {"07", veiculo},
                                        {"08", veiculo}};
    }();
    return t;
}

const RecordLayout* tributoDoItau(const QString& codigo) {
    for (const TributoItau& t : tributosItau())
        if (codigo == QLatin1String(t.codigo))
            return &t.tabela;
    return nullptr;
}

// Santander: its segment I, and the file's bank in J and O.
const RecordLayout kSantanderI = segment("segmento I", {
    {1, 3, Value("banco")},
    {33, 72, Value("nome")},
    {113, 127, Value("valorDocumento")},
    {113, 127, Value("valorPagamento")},
    {128, 135, Value("vencimento")},
    {128, 135, Value("pagamento")},
    {136, 155, Value("referencia")},
});
const RecordLayout kSantanderJ = moved(kItauJ, {{1, 3, Value("banco")}});
const RecordLayout kSantanderO = [] {
    RecordLayout r = moved(kO, {{1, 3, Value("banco")}});
    std::erase_if(r.fields, [](const FieldSpec& f) {
        return std::string_view(f.source.name) == "agenciaBarras" || std::string_view(f.source.name) == "contaBarras";
    });
    return r;
}();

// HSBC: the value sent as an integer part and hundredths; segment A has no branch digit,
// carries its key in 74-89 and the date and value paid at 155-162 and 163-177; only the
// first occurrence code.
const RecordLayout kHsbcA{QStringLiteral("segmento A"), 240, true, {
    {21, 23, Value("banco")},
    {24, 28, Value("agencia")},
    {30, 41, Value("conta")},
    {42, 42, Value("digitoConta")},
    {44, 73, Value("nome")},
    {74, 89, Value("referencia")},
    {74, 89, Value("referenciaTransferencia")},
    {94, 101, Value("vencimento")},
    {122, 132, Value("valorInteiro")},
    {133, 134, Value("valorDecimais")},
    {155, 162, Value("pagamento")},
    {163, 177, Value("valorPagamento")},
    {231, 232, Value("ir1")},
}};
const RecordLayout kHsbcJ{QStringLiteral("segmento J"), 240, true, {
    {18, 20, Value("banco")},
    {62, 91, Value("nome")},
    {74, 89, Value("referenciaTransferencia")},
    {92, 99, Value("vencimento")},
    {145, 152, Value("pagamento")},
    {155, 165, Value("valorInteiro")},
    {166, 167, Value("valorDecimais")},
    {183, 202, Value("referencia")},
    {231, 232, Value("ir1")},
}};

} // namespace

const RecordLayout& Reconhecimento() { return kReconhecimento; }

const Segmentos& Generico() {
    static const Segmentos s{&kA, nullptr, &kJ, &kN, &kO};
    return s;
}
const Segmentos& Itau() {
    static const Segmentos s{&kA, nullptr, &kItauJ, &kItauN, &kItauO, &tributoDoItau};
    return s;
}
const Segmentos& Santander() {
    static const Segmentos s{&kA, &kSantanderI, &kSantanderJ, &kN, &kSantanderO};
    return s;
}
const Segmentos& Hsbc() {
    static const Segmentos s{&kHsbcA, nullptr, &kHsbcJ, nullptr, nullptr};
    return s;
}

} // namespace praxo::pagamento::cnab240
