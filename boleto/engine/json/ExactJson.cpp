#include "ExactJson.h"

#include "platform/Errors.h"

#include <string>
#include <vector>

namespace praxo::boleto {
namespace {

constexpr std::uint8_t DecimalSubtype = 0x44;

// Builds the document from the parser's events; numbers with a fraction or an exponent
// become binary values holding their text.
class ExactDomBuilder {
public:
    using json = nlohmann::json;

    explicit ExactDomBuilder(json& root) : root_(root) {}

    bool null() { return put(json(nullptr)); }
    bool boolean(bool value) { return put(json(value)); }
    bool number_integer(json::number_integer_t value) { return put(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return put(json(value)); }
    bool number_float(json::number_float_t, const json::string_t& text) {
        return put(json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), DecimalSubtype));
    }
    bool string(json::string_t& value) { return put(json(std::move(value))); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        stack_.push_back(slot());
        *stack_.back() = json::object();
        return true;
    }
    bool key(json::string_t& name) {
        if (stack_.back()->contains(name))
            throw Error(QStringLiteral("JSON inválido: a chave \"%1\" se repete no mesmo objeto")
                            .arg(QString::fromStdString(name)));
        key_ = std::move(name);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back(slot());
        *stack_.back() = json::array();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        throw Error(
            QStringLiteral("JSON inválido na posição %1: %2").arg(position).arg(QString::fromUtf8(error.what())));
    }

private:
    // Where the next value goes: the root, the end of the open array or the open object's key.
    json* slot() {
        if (stack_.empty()) return &root_;
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(nullptr);
            return &top.back();
        }
        return &top[key_];
    }
    bool put(json value) {
        *slot() = std::move(value);
        return true;
    }

    json& root_;
    std::vector<json*> stack_;
    std::string key_;
};

} // namespace

nlohmann::json ParseExactJson(const QByteArray& text) {
    nlohmann::json root;
    ExactDomBuilder builder(root);
    nlohmann::json::sax_parse(text.constData(), text.constData() + text.size(), &builder);
    return root;
}

bool ExactDecimalText(const nlohmann::json& value, QString& text) {
    if (!value.is_binary() || !value.get_binary().has_subtype() || value.get_binary().subtype() != DecimalSubtype)
        return false;
    const auto& bytes = value.get_binary();
    text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return true;
}

} // namespace praxo::boleto
