/*
 * Turns one computed title into indented JSON appended straight to the caller's string, with no
 * document tree in between. EscreverBoletoCalculado drives a small writer that tracks the nesting
 * depth and whether a comma is due, and string values pass through the escaper on their way out. A
 * title that could not be computed gives an object holding its error alone.
 */
#include "BoletoJsonText.h"

#include <string_view>

namespace praxo::boleto {
namespace {

void appendEscaped(std::string_view text, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // the start of the bytes not yet written that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Where char is signed, a byte such as 0xC3 would be negative and fail the 0x20 test
        // below, so UTF-8 letters would be taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

class ObjectWriter {
public:
    ObjectWriter(std::string& out, int margem) : out_(out), margem_(margem) {}
    void open() {
        out_ += '{';
        ++depth_;
        first_ = true;
    }
    // The name goes out unescaped, so it must hold no quote, backslash or control character.
    void key(std::string_view name) {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        indent();
        out_ += '"';
        out_ += name;
        out_ += "\": ";
    }
    void field(std::string_view name, std::string_view value) {
        key(name);
        appendEscaped(value, out_);
    }
    void close() {
        --depth_;
        out_ += '\n';
        indent();
        out_ += '}';
        // The object just closed was itself a member of the outer one, so the next key there needs
        // a comma.
        first_ = false;
    }

private:
    // With a margin of 4, the keys of the outer object stand after 6 spaces and its closing brace
    // after 4.
    void indent() { out_.append(std::size_t(margem_ + 2 * depth_), ' '); }
    std::string& out_;
    int margem_;
    int depth_ = 0;
    bool first_ = true;
};

} // namespace

void EscreverBoletoCalculado(const BoletoCalculado& boleto, int margem, std::string& saida) {
    ObjectWriter w(saida, margem);
    w.open();
    if (!boleto.calculado) {
        w.field("erro", boleto.erro);
        w.close();
        return;
    }
    w.field("nossoNumero", boleto.nossoNumero);
    w.field("digitoNossoNumero", boleto.digitoNossoNumero);
    w.field("codigoBarra", boleto.codigoBarra);
    w.field("linhaDigitavel", boleto.linhaDigitavel);
    w.key("banco");
    w.open();
    w.field("codigo", boleto.bancoCodigo);
    w.field("digito", boleto.bancoDigito);
    w.field("nome", boleto.bancoNome);
    w.close();
    w.close();
}

} // namespace praxo::boleto
