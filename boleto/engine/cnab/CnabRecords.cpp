/*
 * Turns a title and its people into the named text values the CNAB record tables refer to, writes
 * the lines, and converts return fields back into model values. When writing, ValoresDoTitulo
 * fills a ComposedValues, the bank's own code adds its codes, and Linhas formats one record after
 * another from it, numbering each by the length of the output list. When reading, ConferirTamanhos
 * comes first, DetalhesRetorno400 then picks the detail lines, and LerValoresRetorno400 takes the
 * common amounts from each.
 */
#include "CnabRecords.h"

#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

#include <utility>
#include <vector>

namespace praxo::boleto::cnab {

// The width passed is the text's own length, so Formatar has nothing to pad or cut and only its
// folding takes effect.
QString Dobrar(const QString& texto) { return Aparar(Formatar(texto, int(texto.size()), true, u' ')); }

QString SemZerosEsquerda(const QString& texto) {
    const QString t = Dobrar(texto);
    // The loop stops before the last character, so "000" gives "0" and "00120" gives "120"; an
    // empty text stays empty.
    qsizetype i = 0;
    while (i + 1 < t.size() && t[i] == u'0') ++i;
    return t.mid(i);
}

QString Data(TDateTime data, Anos anos) {
    const QDate d = data.Date();
    const int ano = d.year();
    // Written digit by digit: every title carries several dates, and QDate::toString goes
    // through the locale's calendar for each. Years outside 1..9999 take the long way.
    if (!d.isValid() || ano < 1 || ano > 9999)
        return d.toString(anos == Anos::Dois ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
    // The buffer has no terminator, so both returns pass the length: 5 March 2024 gives "050324"
    // or "05032024".
    char16_t texto[8];
    auto doisDigitos = [&texto](int at, int n) {
        texto[at] = char16_t(u'0' + n / 10);
        texto[at + 1] = char16_t(u'0' + n % 10);
    };
    doisDigitos(0, d.day());
    doisDigitos(2, d.month());
    if (anos == Anos::Dois) {
        doisDigitos(4, ano % 100);
        return QString(reinterpret_cast<const QChar*>(texto), 6);
    }
    doisDigitos(4, ano / 100);
    doisDigitos(6, ano % 100);
    return QString(reinterpret_cast<const QChar*>(texto), 8);
}

QString DataOuZeros(TDateTime data, Anos anos) {
    return data.IsNull() ? QString(anos == Anos::Dois ? 6 : 8, u'0') : Data(data, anos);
}

QString Hora(TDateTime data) { return data.DateTime().time().toString(QStringLiteral("HHmmss")); }

QString Cep(const QString& cep) {
    QString c = Dobrar(cep);
    // A five-digit code such as "01310" becomes "01310000".
    if (c.size() < 8) c.append(QString(8 - c.size(), u'0'));
    return c;
}

QString Endereco(const TbqPessoa& p) {
    const TbqEndereco& e = p.Endereco;
    return Dobrar(e.Rua + u' ' + e.Numero + u' ' + e.Complemento);
}

QString Instrucoes(const TbqTitulo& titulo) {
    QString texto = titulo.Instrucoes.join(u' ');
    texto.replace(u'\r', u' ').replace(u'\n', u' ');
    return Dobrar(texto);
}

QString NomeDoTitulo(const TbqTitulo& titulo, int indice) {
    return QStringLiteral("Título %1 (nosso número %2): ").arg(indice + 1).arg(Aparar(titulo.NossoNumero));
}

namespace {

// Gives whole cents as plain digits, 12.34 as "1234". The sign is tested after rounding, and the
// message names only the field; ValoresDoTitulo puts the title in front of it.
QString centavos(Currency valor, const char* campo) {
    const qint64 c = valor.RoundedCents();
    if (c < 0)
        throw Error(QStringLiteral("o campo %1 tem o valor negativo %2, que o arquivo não representa.")
                        .arg(QLatin1String(campo), valor.ToDisplayString()));
    return QString::number(c);
}

} // namespace

namespace {

// The value names of a person under one prefix ("CedenteNome", "SacadoCEP" ...), built once
// per prefix and thread: every title of a file fills them twice.
struct NomesDaPessoa {
    QString cpfCgc, nome, endereco, bairro, cep, cidade, estado;
};

// Each thread has its own list, so no lock is needed. The returned reference points into the
// vector: a later call with a new prefix may move its elements, so finish with one reference
// before asking for another.
const NomesDaPessoa& nomesDaPessoa(const QString& prefixo) {
    thread_local std::vector<std::pair<QString, NomesDaPessoa>> feitos;
    for (const auto& [p, nomes] : feitos)
        if (p == prefixo) return nomes;
    feitos.push_back({prefixo,
                      {prefixo + QStringLiteral("CPFCGC"), prefixo + QStringLiteral("Nome"),
                       prefixo + QStringLiteral("Endereco"), prefixo + QStringLiteral("Bairro"),
                       prefixo + QStringLiteral("CEP"), prefixo + QStringLiteral("Cidade"),
                       prefixo + QStringLiteral("Estado")}});
    return feitos.back().second;
}

} // namespace

void ValoresDaPessoa(const TbqPessoa& p, const QString& prefixo, ComposedValues& v) {
    const NomesDaPessoa& n = nomesDaPessoa(prefixo);
    v.insert(n.cpfCgc, SemZerosEsquerda(p.NumeroCPFCGC));
    v.insert(n.nome, Dobrar(p.Nome));
    v.insert(n.endereco, Endereco(p));
    v.insert(n.bairro, Dobrar(p.Endereco.Bairro));
    v.insert(n.cep, Cep(p.Endereco.CEP));
    v.insert(n.cidade, Dobrar(p.Endereco.Cidade));
    // The state is brought to two characters here because a table such as Itaú's DetalheRemessa
    // gives its field no rule that would fit it.
    v.insert(n.estado, Formatar(p.Endereco.Estado, 2, false, u' '));
}

// The handler covers the whole body and still sees the parameters, so an error from centavos is
// thrown again with the title's name in front. Registration types, occurrence and document kind
// depend on a bank's code tables and are not set here; the caller inserts them before writing the
// detail.
void ValoresDoTitulo(const TbqTitulo& t, int indice, Anos anos, ComposedValues& v) try {
    const TbqContaBancaria& c = t.Cedente.ContaBancaria;
    v.insert(QStringLiteral("CodigoAgencia"), SemZerosEsquerda(c.CodigoAgencia));
    v.insert(QStringLiteral("DigitoAgencia"), Dobrar(c.DigitoAgencia));
    v.insert(QStringLiteral("NumeroConta"), SemZerosEsquerda(c.NumeroConta));
    v.insert(QStringLiteral("DigitoConta"), Dobrar(c.DigitoConta));
    v.insert(QStringLiteral("CodigoCedente"), SemZerosEsquerda(t.Cedente.CodigoCedente));
    v.insert(QStringLiteral("SeuNumero"), Dobrar(t.SeuNumero));
    v.insert(QStringLiteral("NossoNumero"), SemZerosEsquerda(t.NossoNumero));
    v.insert(QStringLiteral("NumeroDocumento"), Dobrar(t.NumeroDocumento));
    v.insert(QStringLiteral("Carteira"), SemZerosEsquerda(t.Carteira));
    v.insert(QStringLiteral("MotivoRejeicaoComando"), Dobrar(t.MotivoRejeicaoComando));
    v.insert(QStringLiteral("Instrucoes"), Instrucoes(t));
    v.insert(QStringLiteral("DataVencimento"), Data(t.DataVencimento, anos));
    v.insert(QStringLiteral("DataDocumento"), Data(t.DataDocumento, anos));
    v.insert(QStringLiteral("DataDesconto"), DataOuZeros(t.DataDesconto, anos));
    v.insert(QStringLiteral("DataCredito"), DataOuZeros(t.DataCredito, anos));
    v.insert(QStringLiteral("AceiteDocumento"), t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"));
    v.insert(QStringLiteral("ValorDocumento"), centavos(t.ValorDocumento, "ValorDocumento"));
    v.insert(QStringLiteral("ValorDespesaCobranca"), centavos(t.ValorDespesaCobranca, "ValorDespesaCobranca"));
    v.insert(QStringLiteral("ValorAbatimento"), centavos(t.ValorAbatimento, "ValorAbatimento"));
    v.insert(QStringLiteral("ValorDesconto"), centavos(t.ValorDesconto, "ValorDesconto"));
    v.insert(QStringLiteral("ValorMoraJuros"), centavos(t.ValorMoraJuros, "ValorMoraJuros"));
    v.insert(QStringLiteral("ValorIOF"), centavos(t.ValorIOF, "ValorIOF"));
    v.insert(QStringLiteral("ValorOutrasDespesas"), centavos(t.ValorOutrasDespesas, "ValorOutrasDespesas"));
    v.insert(QStringLiteral("ValorOutrosCreditos"), centavos(t.ValorOutrosCreditos, "ValorOutrosCreditos"));
    ValoresDaPessoa(t.Cedente, QStringLiteral("Cedente"), v);
    ValoresDaPessoa(t.Sacado, QStringLiteral("Sacado"), v);
} catch (const Error& e) {
    throw Error(NomeDoTitulo(t, indice) + e.message());
}

// Members are built in the order the class declares them: vazio_ before linha_, which takes it,
// and linha_ before formatter_. Keep that order. The output list is held by pointer and must
// outlive this object.
Linhas::Linhas(QStringList& saida) : saida_(&saida), linha_(vazio_, QStringLiteral("títulos")), formatter_(linha_) {}

void Linhas::Escrever(const RecordLayout& registro, const ComposedValues& valores, const TbqTitulo& titulo, int indice) {
    try {
        // The line number is the current list size plus one, so the list must be empty when a file
        // starts. Format runs before append, so a refused record adds no line.
        saida_->append(formatter_.Format(registro, valores, QString::number(saida_->size() + 1)));
    } catch (const Error& e) {
        throw Error(NomeDoTitulo(titulo, indice) + e.message());
    }
}

void Linhas::Escrever(const RecordLayout& registro, const ComposedValues& valores, const QString& titulo) {
    try {
        saida_->append(formatter_.Format(registro, valores, QString::number(saida_->size() + 1)));
    } catch (const Error& e) {
        if (titulo.isEmpty()) throw;
        throw Error(titulo + e.message());
    }
}

void ConferirTamanhos(const LinhasRetorno& linhas, int tamanho) {
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != tamanho)
            throw Error(QStringLiteral("Linha %1 tem %2 caracteres; os registros deste arquivo têm %3. "
                                       "O arquivo não foi lido.")
                            .arg(i + 1)
                            .arg(linhas[i].size())
                            .arg(tamanho));
}

std::vector<int> DetalhesRetorno400(const LinhasRetorno& linhas, QStringList& avisos) {
    std::vector<int> detalhes;
    // An empty list gives -1 and a header-only file 0; either way the loop does not run and only
    // the missing-trailer warning is added.
    const int ultima = int(linhas.size()) - 1;
    for (int i = 1; i <= ultima; ++i) {
        const QChar tipo = linhas[i].isEmpty() ? QChar(u' ') : linhas[i].front();
        // A "9" counts as the trailer only on the last line. With details at indexes 1 to 3 and
        // the trailer at 4, the result is {1, 2, 3} and no warning; a "9" at index 2 would be
        // reported and skipped. Indexes count from 0, so callers add 1 for the line number.
        if (tipo == u'1')
            detalhes.push_back(i);
        else if (tipo == u'9' && i == ultima)
            return detalhes;
        else
            avisos << QStringLiteral("Linha %1: registro do tipo \"%2\", que não é um detalhe (1) nem o trailer (9) "
                                     "no fim do arquivo; ignorada.")
                          .arg(i + 1)
                          .arg(tipo);
    }
    avisos << QStringLiteral("O arquivo não termina no registro trailer (9): pode ter chegado incompleto; "
                             "todos os detalhes presentes foram lidos.");
    return detalhes;
}

Currency DeCentavos(qint64 centavos) { return Currency::FromCents(centavos); }

TDateTime DeData(const QDate& data) { return TDateTime::FromDate(data); }

// The reader must already hold a detail line, and its table must have every field named here.
// Amounts arrive as integers in cents, so 1234 becomes 12.34.
void LerValoresRetorno400(const RecordReader& d, TbqTitulo& t) {
    t.ValorDocumento = DeCentavos(d.Integer("ValorDocumento"));
    t.ValorDespesaCobranca = DeCentavos(d.Integer("ValorDespesaCobranca"));
    t.ValorIOF = DeCentavos(d.Integer("ValorIOF"));
    t.ValorAbatimento = DeCentavos(d.Integer("ValorAbatimento"));
    t.ValorDesconto = DeCentavos(d.Integer("ValorDesconto"));
    t.ValorMoraJuros = DeCentavos(d.Integer("ValorMoraJuros"));
    t.ValorOutrosCreditos = DeCentavos(d.Integer("ValorOutrosCreditos"));
    t.DataCredito = DeData(d.Date("DataCredito", DateOrder::DayMonthYear2));
}

} // namespace praxo::boleto::cnab
