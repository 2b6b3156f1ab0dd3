// "cobranca": the boleto engine's collection batch from the command line. "remessa" writes
// the remittance file of titles given as JSON (the format of the "boleto" command, plus the
// batch's keys); "retorno" reads a return file and prints its report, or its titles as
// JSON. Needs neither the database nor the libraries.
#include "CommandOptions.h"
#include "Commands.h"
#include "LinhasAparte.h"

#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/JsonKeys.h"
#include "boleto/engine/json/TituloJson.h"
#include "boleto/engine/model/TbqCobranca.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <string_view>
#include <map>

namespace praxo::host {
namespace {

// Drives one TbqCobranca per run in either direction. For a remittance, the JSON is read into the
// batch and its titles, and the engine then writes the file. For a return, a callback receives
// each title while the file is being read and puts its output aside; the text report or the JSON
// document is put together only after the whole file has been read. Input that can't be read as a
// batch ends with the usage code, and a refusal by the engine with the failure code.
const QString kName = QStringLiteral("cobranca");

// Numbers and other JSON types are refused, not converted: 123 fails where "123" passes. The key
// serves only to name the culprit in the message.
QString texto(const nlohmann::json& valor, const char* chave) {
    if (!valor.is_string()) throw Error(QStringLiteral("%1 deve ser um texto").arg(QLatin1String(chave)));
    return QString::fromStdString(valor.get<std::string>());
}

// Looks the enumerator up by name, so the JSON carries names and not ordinals. An unknown name is
// reported together with its key.
template <typename E>
E membro(const nlohmann::json& valor, const char* chave) {
    const QString nome = texto(valor, chave);
    const auto e = boleto::EnumFromName<E>(nome);
    if (!e) throw Error(QStringLiteral("%1: \"%2\" não é um valor válido").arg(QLatin1String(chave), nome));
    return *e;
}

// "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss".
boleto::TDateTime dataHora(const QString& valor) {
    // The form with a time is tried first. A date alone doesn't match it and falls through to
    // Parse, which also gets the last word on malformed text.
    const QDateTime dt = QDateTime::fromString(valor, QString::fromLatin1(ShortDateTimeFormat));
    return dt.isValid() ? boleto::TDateTime::FromDateTime(dt) : boleto::TDateTime::Parse(valor);
}

// The batch's key under its documented spelling ("NumeroArquivo") or in camelCase, as the
// commands print it; the batch's keys are the documented ones.
std::string chaveDoLote(const std::string& chave) {
    // Any other key comes back unchanged. That lets lerLote reject it by its own name in a batch,
    // or leave it alone when the object turns out to be a title.
    for (const char* nome : {"Titulos", "NumeroArquivo", "DataArquivo", "LayoutArquivo", "TipoMovimento"})
        if (chave == nome || chave == boleto::CamelCaseKey(nome)) return nome;
    return chave;
}

// The batch: an array of titles, an object with the batch's keys and "Titulos", or one
// title alone (the input of the boleto command).
void lerLote(const nlohmann::json& documento, boleto::TbqCobranca& cobranca) {
    // The default date, replaced below if the batch brings DataArquivo. The other batch fields
    // keep the model's defaults when their keys are absent.
    cobranca.DataArquivo = boleto::TDateTime::FromDateTime(LocalNow());
    // Ends up pointing at the list to read: the document itself, the batch's "Titulos", or
    // umTitulo. The latter is declared out here because the pointer is used after the branch that
    // fills it.
    const nlohmann::json* titulos = &documento;
    nlohmann::json umTitulo;
    // Holds pointers into the document, not copies, under the documented spelling. Two spellings
    // of one key, such as "NumeroArquivo" and "numeroArquivo", therefore collide and are reported
    // as given twice.
    std::map<std::string, const nlohmann::json*> lote;
    if (documento.is_object())
        for (const auto& [chave, valor] : documento.items())
            if (!lote.emplace(chaveDoLote(chave), &valor).second)
                throw Error(QStringLiteral("%1 informada duas vezes").arg(QString::fromStdString(chaveDoLote(chave))));
    // Without "Titulos" the object is taken for a single title, unless it has a batch key. Such a
    // key shows that a batch was meant, and the message about the absent list is clearer than a
    // title error.
    if (documento.is_object() && !lote.count("Titulos")) {
        for (const char* chave : {"NumeroArquivo", "DataArquivo", "LayoutArquivo", "TipoMovimento"})
            if (lote.count(chave))
                throw Error(QStringLiteral("falta a lista \"Titulos\": um objeto com %1 é um lote e leva os títulos em "
                                           "\"Titulos\"").arg(QLatin1String(chave)));
        // Wrapped in a list of one, so that a lone title goes through the same loop as the others.
        umTitulo = nlohmann::json::array({documento});
        titulos = &umTitulo;
    } else if (documento.is_object()) {
        // The map yields keys in alphabetical order, not in the document's. That is harmless,
        // since each key sets its own field.
        for (const auto& [chave, pValor] : lote) {
            const nlohmann::json& valor = *pValor;
            if (chave == "Titulos") titulos = &valor;
            else if (chave == "NumeroArquivo") {
                // A value such as 12 passes; 12.0 and "12" do not.
                if (!valor.is_number_integer()) throw Error(QStringLiteral("NumeroArquivo deve ser um número inteiro"));
                cobranca.NumeroArquivo = valor.get<std::int32_t>();
            } else if (chave == "DataArquivo") cobranca.DataArquivo = dataHora(texto(valor, "DataArquivo"));
            else if (chave == "LayoutArquivo") cobranca.LayoutArquivo = membro<boleto::TLayoutArquivo>(valor, "LayoutArquivo");
            else if (chave == "TipoMovimento") cobranca.TipoMovimento = membro<boleto::TTipoMovimento>(valor, "TipoMovimento");
            else throw Error(QStringLiteral("chave desconhecida: %1").arg(QString::fromStdString(chave)));
        }

    }
    // One check for every shape of input: it catches a document that is neither object nor list,
    // and a "Titulos" that isn't a list.
    if (!titulos->is_array())
        throw Error(QStringLiteral("\"Titulos\" deve ser uma lista de títulos (objetos do comando boleto)"));
    // Counts from 1, so a fault in the third title is reported as "título 3".
    int indice = 0;
    for (const auto& objeto : *titulos) {
        ++indice;
        boleto::TbqTitulo titulo;
        try {
            boleto::LerTitulo(objeto, titulo);
        } catch (const Error& e) {
            // The error is thrown again with the title's position in front, because the reader of
            // a title doesn't know where it stands in the list.
            throw Error(QStringLiteral("título %1: %2").arg(indice).arg(e.message()));
        }
        // Titles added before a later one fails stay in the batch, but the exception keeps remessa
        // from generating anything from them.
        cobranca.Titulos().Add(titulo);
    }
}

// The options of each subcommand; an argument that is not an option is its file.
struct Options {
    // A list, although one file is expected: surplus names are collected and then refused by the
    // count, instead of the last one silently winning.
    QStringList arquivos;
    QString saida;
    bool json = false;
};

// Accepts every argument; how many are allowed is for the subcommand to check.
bool arquivo(Options& o, const QString& a, QString&) {
    o.arquivos << a;
    return true;
}

// Each subcommand has its own table over the shared Options, so --saida is listed only here and
// --json only for the return.
const OptionTable<Options> kRemessa = OptionTable<Options>{{
    Argument<Options>(QStringLiteral("remessa ARQUIVO.json"),
                      QStringLiteral("títulos no formato do comando boleto: um título, uma lista, ou um objeto com \"Titulos\" e "
                                     "as chaves NumeroArquivo, DataArquivo, LayoutArquivo e TipoMovimento")),
    Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Options::saida, QStringLiteral("o arquivo de remessa a gravar")),
}}.Arguments(arquivo);

const OptionTable<Options> kRetorno = OptionTable<Options>{{
    Argument<Options>(QStringLiteral("retorno ARQUIVO"), QStringLiteral("lê o retorno e imprime o relatório")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("imprime os títulos lidos e o relatório em JSON")),
}}.Arguments(arquivo);

int remessa(const QStringList& argumentos) {
    Options o;
    QString problem;
    if (!kRemessa.Parse(argumentos, o, problem)) return UsageError(kName, problem);
    const QStringList& args = o.arquivos;
    const QString& saida = o.saida;
    if (args.size() != 1) return UsageError(kName, QStringLiteral("informe um arquivo JSON de títulos"));
    if (saida.isEmpty()) return UsageError(kName, QStringLiteral("informe o arquivo de remessa com --saida"));

    boleto::TbqCobranca cobranca;
    try {
        // Reading the file, parsing it and filling the batch share one try, so a failure in any of
        // them is reported against the input file and ends with ExitUsage.
        lerLote(boleto::ParseExactJson(ReadInputFile(args.first())), cobranca);
    } catch (const Error& e) {
        PrintMessage(kName, QStringLiteral("%1: %2").arg(args.first(), e.message()));
        return ExitUsage;
    }
    // The same field names the output here and the input in retorno; the engine takes its file
    // from it.
    cobranca.NomeArquivo = saida;
    try {
        // A false result is a different case from an exception: the bank produced nothing for this
        // layout, and the message says that no file was written.
        if (!cobranca.GerarRemessa()) {
            PrintMessage(kName, QStringLiteral("o banco não gerou remessa neste layout; %1 não foi gravado").arg(saida));
            return ExitFailed;
        }
    } catch (const Error& e) {
        PrintMessage(kName, e.message());
        return ExitFailed;
    }
    PrintMessage(kName, QStringLiteral("%1 gravado (%2 título(s))").arg(saida).arg(cobranca.Titulos().Count()));
    return ExitOk;
}

std::string u8(const QString& s) { return s.toStdString(); }

QString data(boleto::TDateTime d) { return d.ToString(); }

// The keys are in the documented spelling and keep this order in the output, as an ordered object
// does; the caller converts them to camelCase. Several text fields are trimmed so that padding
// doesn't reach the JSON.
nlohmann::ordered_json tituloJson(const boleto::TbqTitulo& t) {
    nlohmann::ordered_json o;
    o["TipoOcorrencia"] = u8(boleto::EnumName(t.TipoOcorrencia));
    o["MotivoRejeicaoComando"] = u8(t.MotivoRejeicaoComando.trimmed());
    o["SeuNumero"] = u8(t.SeuNumero.trimmed());
    o["NossoNumero"] = u8(t.NossoNumero.trimmed());
    o["Carteira"] = u8(t.Carteira.trimmed());
    o["EspecieDocumento"] = u8(boleto::EnumName(t.EspecieDocumento));
    o["DataVencimento"] = u8(data(t.DataVencimento));
    o["DataCredito"] = u8(data(t.DataCredito));
    // The amounts go out as text through Currency's own conversion, so they never pass through a
    // binary floating-point number.
    const std::pair<const char*, boleto::Currency> valores[] = {
        {"ValorDocumento", t.ValorDocumento},   {"ValorDespesaCobranca", t.ValorDespesaCobranca},
        {"ValorAbatimento", t.ValorAbatimento}, {"ValorDesconto", t.ValorDesconto},
        {"ValorMoraJuros", t.ValorMoraJuros},   {"ValorIOF", t.ValorIOF},
        {"ValorOutrasDespesas", t.ValorOutrasDespesas}, {"ValorOutrosCreditos", t.ValorOutrosCreditos}};
    for (const auto& [chave, v] : valores) o[chave] = u8(v.ToString());
    const auto& conta = t.Cedente.ContaBancaria;
    // The doubled braces matter: a list of key and value pairs becomes an object, whereas
    // {"Codigo", x} with single braces would become an array of two strings.
    o["Cedente"] = {{"Nome", u8(t.Cedente.Nome.trimmed())},
                    {"NumeroCPFCGC", u8(t.Cedente.NumeroCPFCGC)},
                    {"ContaBancaria", {{"Banco", {{"Codigo", u8(conta.Banco.Codigo())}}},
                                       {"CodigoAgencia", u8(conta.CodigoAgencia)},
                                       {"NumeroConta", u8(conta.NumeroConta)},
                                       {"DigitoConta", u8(conta.DigitoConta)}}}};
    o["Sacado"] = {{"Nome", u8(t.Sacado.Nome.trimmed())}, {"NumeroCPFCGC", u8(t.Sacado.NumeroCPFCGC)}};
    return o;
}

// A report line as an element of the document's "relatorio", indented as the dump indents it.
std::string linhaJson(const QString& linha) { return "    " + nlohmann::ordered_json(u8(linha)).dump(-1, ' ', false); }

// The document with its two long arrays put where the dump left them empty: the titles' objects
// and the report's lines kept aside, each already indented as an element.
void escreveDocumento(const nlohmann::ordered_json& documento, LinhasAparte& titulos, int quantos,
                      const QStringList& cabecalhoRelatorio, LinhasAparte& relatorio) {
    // Indented by two spaces; the markers below and the indentation of the stored elements both
    // depend on that width.
    const std::string texto = documento.dump(2, ' ', false);
    // The markers match only keys at the top level, which follow a newline and exactly two spaces.
    // Text inside a value can't imitate them, because JSON writes a newline in a string as an
    // escape.
    static const std::string kTitulos = "\n  \"titulos\": []", kRelatorio = "\n  \"relatorio\": []";
    const std::size_t t = texto.find(kTitulos), r = texto.find(kRelatorio);
    // The pieces are cut on the assumption that the titles come before the report, so the opposite
    // order is refused along with an absent marker.
    if (t == std::string::npos || r == std::string::npos || r < t)
        throw Error(QStringLiteral("O JSON do retorno não tem as listas de títulos e do relatório."));
    const auto escreve = [](std::string_view bytes) { EscreveBytes(stdout, QByteArrayView(bytes.data(), qsizetype(bytes.size()))); };
    const std::string_view v(texto);
    // Dropping the last character of the marker stops the output just after the opening bracket.
    // The titles marker has 16 characters, so the cut falls at t + 15, in front of the closing
    // bracket.
    escreve(v.substr(0, t + kTitulos.size() - 1));
    // With no titles nothing is inserted, and the list closes at once as "[]".
    if (quantos > 0) {
        escreve("\n");
        titulos.Despeja(stdout);
        escreve("\n  ");
    }
    // From the closing bracket of the titles up to and including the opening bracket of the
    // report, with whatever keys lie between them.
    escreve(v.substr(t + kTitulos.size() - 1, r + kRelatorio.size() - 1 - (t + kTitulos.size() - 1)));
    escreve("\n");
    // The commas go between the header lines only; the first line follows the bracket directly.
    for (int i = 0; i < cabecalhoRelatorio.size(); ++i)
        escreve((i > 0 ? ",\n" : "") + linhaJson(cabecalhoRelatorio[i]));
    // Each stored line begins with its own comma and newline, so the header must have put at least
    // one line ahead of them for the list to be valid.
    relatorio.Despeja(stdout);
    escreve("\n  ");
    escreve(v.substr(r + kRelatorio.size() - 1));
    escreve("\n");
}

int retorno(const QStringList& args) {
    Options o;
    QString problem;
    if (!kRetorno.Parse(args, o, problem)) return UsageError(kName, problem);
    const bool json = o.json;
    const QStringList& resto = o.arquivos;
    if (resto.size() != 1) return UsageError(kName, QStringLiteral("informe um arquivo de retorno"));

    boleto::TbqCobranca cobranca;
    cobranca.NomeArquivo = resto.first();
    // Each title goes aside as it is read (its report lines, and with --json its object), so
    // that a return of any length is never held whole; all goes out once the file is read,
    // and nothing of a file that fails.
    LinhasAparte relatorio(QStringLiteral("do relatório do retorno"));
    LinhasAparte titulos(QStringLiteral("do JSON do retorno"));
    int quantos = 0;
    // Must be set before LerRetorno, which calls it while reading. It captures locals by
    // reference, and those outlive the call.
    cobranca.AoLerTitulo = [&](const boleto::TbqTitulo& t) {
        QStringList linhas;
        boleto::RelatorioDoTitulo(t, linhas);
        // A reference to the store's own buffer: the bytes are appended in place, and Guarda is
        // called once the title's lines are complete.
        QByteArray& r = relatorio.Bytes();
        for (const QString& l : linhas) {
            // For JSON the separator comes before the line, since header lines will precede it in
            // the list. For text each line simply ends with a newline.
            if (json)
                r += QByteArray::fromStdString(",\n" + linhaJson(l));
            else
                r += l.toUtf8() + '\n';
        }
        relatorio.Guarda();
        if (json) {
            // The object is dumped as if it stood alone, so each of its lines is moved four spaces
            // to the right to sit inside the list. Newlines within values are escaped, which means
            // every newline met here is layout.
            std::string objeto = boleto::WithCamelCaseKeys(tituloJson(t)).dump(2, ' ', false);
            QByteArray& b = titulos.Bytes();
            // The count still excludes the current title, so the first gets no comma and each
            // later one is separated from its predecessor.
            if (quantos > 0) b += ",\n";
            b += "    ";
            for (const char c : objeto) {
                b += c;
                if (c == '\n') b += "    ";
            }
            titulos.Guarda();
        }
        // Raised last because the comma test above needs the old value. The final count also tells
        // escreveDocumento whether the list is empty.
        ++quantos;
    };
    bool lido = false;
    try {
        lido = cobranca.LerRetorno();
    } catch (const Error& e) {
        // Titles read before the error exist only in the stores, so stdout has received nothing of
        // the report.
        PrintMessage(kName, e.message());
        return ExitFailed;
    }
    if (!lido) {
        PrintMessage(kName, QStringLiteral("%1 tem menos de 3 linhas; nada foi lido").arg(cobranca.NomeArquivo));
        return ExitFailed;
    }
    // Notices are reported as messages in both modes; with --json they appear in the document as
    // well.
    for (const QString& aviso : cobranca.Avisos) PrintMessage(kName, QStringLiteral("aviso: ") + aviso);
    // Asked for after the reading, when the batch's fields have been taken from the file.
    const QStringList cabecalho = cobranca.CabecalhoRelatorio();
    if (json) {
        nlohmann::ordered_json saida;
        saida["NomeArquivo"] = u8(cobranca.NomeArquivo);
        saida["NumeroArquivo"] = cobranca.NumeroArquivo;
        saida["DataArquivo"] = u8(data(cobranca.DataArquivo));
        saida["LayoutArquivo"] = u8(boleto::EnumName(cobranca.LayoutArquivo));
        saida["TipoMovimento"] = u8(boleto::EnumName(cobranca.TipoMovimento));
        // Left empty on purpose, like "Relatorio" below: escreveDocumento looks for the two empty
        // lists and fills them from the stores. Adding elements here, or placing the report first,
        // would make it throw.
        saida["Titulos"] = nlohmann::ordered_json::array();
        saida["Avisos"] = nlohmann::ordered_json::array();
        for (const QString& a : cobranca.Avisos) saida["Avisos"].push_back(u8(a));
        saida["Relatorio"] = nlohmann::ordered_json::array();
        escreveDocumento(boleto::WithCamelCaseKeys(saida), titulos, quantos, cabecalho, relatorio);
    } else {
        for (const QString& l : cabecalho) std::printf("%s\n", l.toStdString().c_str());
        // Pushes the header out before the stored lines follow, so the order holds whichever way
        // Despeja writes to the stream.
        std::fflush(stdout);
        relatorio.Despeja(stdout);
    }
    return ExitOk;
}

// The first argument picks the subcommand and the rest are parsed by that subcommand's own table,
// so options must come after its name.
int runCobranca(const CommandContext& context) {
    const QStringList& a = context.arguments;
    if (a.isEmpty()) return UsageError(kName, QStringLiteral("informe remessa ou retorno"));
    if (a.first() == QLatin1String("remessa")) return remessa(a.mid(1));
    if (a.first() == QLatin1String("retorno")) return retorno(a.mid(1));
    return UsageError(kName, QStringLiteral("subcomando desconhecido: %1").arg(a.first()));
}

// Takes the help of both option tables during static initialisation, so it has to stay below them
// in the file.
const RegisterCommand registration(
    kName, QStringLiteral("remessa CNAB de títulos dados em JSON, ou leitura de um retorno com seu relatório (bancos 104, 341, 653)"),
    runCobranca,
    CommandHelp{QStringLiteral("remessa ARQUIVO.json --saida ARQUIVO | retorno ARQUIVO [--json]"),
                JoinHelp({kRemessa.Help(), kRetorno.Help()}),
                QStringLiteral("praxo-host cobranca remessa docs/exemplos/titulos.json --saida remessa.txt"),
                QStringLiteral("Saída: 0 feito; 1 o banco recusou o arquivo ou os títulos (nada é gravado);\n"
                               "2 linha de comando errada, ou o JSON não pode ser lido.")});

} // namespace
} // namespace praxo::host
