/*
 * Reads a typed criterion by recursive descent into an SQL condition with bound parameters:
 * expressao joins terms, termo opens a parenthesis or hands over to comparacao, which reads a
 * field, an operator and its value. They share one position in the text, and what they consume
 * includes the blanks after it, so the next reader starts on a meaningful character. Typed values
 * go into valores_ and the SQL holds just their parameter names. The first error jumps the
 * position to the end, which stops the reading, and Le then clears the condition.
 */
#include "FiltroCriterio.h"

#include "platform/DisplayFormat.h"

#include <QDate>

namespace praxo {

namespace {

// Boolean counts as text and is bound as typed; types that are neither text nor date are read as
// numbers by valor.
bool ehTexto(FieldType t) { return t == FieldType::String || t == FieldType::Memo || t == FieldType::Boolean; }
bool ehData(FieldType t) { return t == FieldType::Date || t == FieldType::DateTime; }

struct Operador {
    const char* escrito;  // as the criterion shows it
    const char* sql;      // empty: a pattern or a range
    int padrao;           // 1 starts, 2 contains, 3 ends; 0 none
};
// Longer symbols first, so that "<=" is not read as "<".
const Operador kOperadores[] = {
    {"<=", "<=", 0}, {">=", ">=", 0}, {"<>", "<>", 0}, {"=", "=", 0}, {"<", "<", 0}, {">", ">", 0},
    {"iniciado por", "", 1}, {"contendo", "", 2}, {"finalizado por", "", 3}, {"entre", "", 0},
};

// A reader of the criterion text: one position, one parameter counter, the first error.
class Leitor {
public:
    Leitor(const QString& texto, const std::vector<CampoFiltro>& campos) : t_(texto), campos_(campos) {}

    CondicaoFiltro Le() {
        CondicaoFiltro r;
        espacos();
        // A blank criterion is no error: it gives an empty condition without values.
        if (!fim())
            r.condicao = expressao();
        // Catches what is left after a complete expression. In "Nome = Ana Maria" the unquoted
        // value ends at "Ana", so "Maria" is reported here; a value with blanks needs quotes.
        if (erro_.isEmpty() && !fim())
            falha(QStringLiteral("esperado E ou OU antes de \"%1\"").arg(resto()));
        r.valores = valores_;
        r.erro = erro_;
        if (!r.erro.isEmpty())
            r.condicao.clear();
        return r;
    }

private:
    bool fim() const { return p_ >= t_.size(); }
    void espacos() {
        while (!fim() && t_[p_].isSpace())
            ++p_;
    }
    QString resto() const { return t_.mid(p_, 30).trimmed(); }
    // Keeps the first message, because later failures may just follow from the jump to the end of
    // the text.
    void falha(const QString& erro) {
        if (erro_.isEmpty())
            erro_ = erro;
        p_ = int(t_.size());
    }
    // The end of a word: nothing, a blank, a parenthesis, an operator sign or a quote follows.
    bool limite(int em) const {
        if (em >= t_.size())
            return true;
        const QChar c = t_[em];
        return c.isSpace() || QStringLiteral("()<>=\"'").contains(c);
    }
    // Consumes w and the blanks after it, or answers false with the position unmoved, so callers
    // can try one alternative after another. A word that begins with a letter needs a boundary
    // behind it, which keeps "E" from matching the start of "Entrada"; a symbol needs none, so
    // ">=10" is read.
    bool palavra(const QString& w) {
        if (t_.mid(p_, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const bool simbolo = !w[0].isLetter();
        if (!simbolo && !limite(p_ + int(w.size())))
            return false;
        p_ += int(w.size());
        espacos();
        return true;
    }

    // Joins the terms in the order typed without adding parentheses, so SQL's own precedence
    // decides: "a OU b E c" means a OR (b AND c). The typed parentheses are carried into the SQL
    // by termo to change that.
    QString expressao() {
        QString sql = termo();
        while (erro_.isEmpty() && !fim()) {
            if (palavra(QStringLiteral("E")))
                sql += QStringLiteral(" AND ") + termo();
            else if (palavra(QStringLiteral("OU")))
                sql += QStringLiteral(" OR ") + termo();
            else
                break;
        }
        return sql;
    }

    QString termo() {
        // Reached when the text stops after "E", "OU" or an opening parenthesis. Past this test
        // there is a character at the position, which campo relies on.
        if (fim()) {
            falha(QStringLiteral("o critério termina sem a comparação que falta"));
            return {};
        }
        if (palavra(QStringLiteral("("))) {
            // Each parenthesis is read one level deeper: a pasted text of thousands of them
            // would exhaust the stack, and no criterion a clerk writes nests that far.
            if (++profundidade_ > kProfundidadeMaxima) {
                falha(QStringLiteral("o critério tem mais de %1 parênteses abertos um dentro do outro")
                          .arg(kProfundidadeMaxima));
                return {};
            }
            const QString dentro = expressao();
            // Counts the parentheses still open, not their total: sixty pairs side by side pass,
            // while the fifty-first nested one is refused.
            --profundidade_;
            if (!palavra(QStringLiteral(")")))
                falha(QStringLiteral("falta fechar um parêntese"));
            return QStringLiteral("( ") + dentro + QStringLiteral(" )");
        }
        return comparacao();
    }

    const CampoFiltro* campo() {
        // A caption (or a field's name) as typed, with or without quotes; the longest wins,
        // for captions that begin with another one.
        QString escrito;
        const QChar aspas = t_[p_];
        if (aspas == QLatin1Char('"') || aspas == QLatin1Char('\'')) {
            const int fecha = int(t_.indexOf(aspas, p_ + 1));
            // With no closing quote, or nothing between the quotes, escrito stays empty and no
            // field matches. A quoted name must equal the whole caption or field name, so the
            // longest-match search is not needed here.
            if (fecha > p_)
                escrito = t_.mid(p_ + 1, fecha - p_ - 1);
            for (const CampoFiltro& c : campos_)
                if (!escrito.isEmpty() && (escrito.compare(c.titulo, Qt::CaseInsensitive) == 0 ||
                                           escrito.compare(c.nome, Qt::CaseInsensitive) == 0)) {
                    p_ = fecha + 1;
                    espacos();
                    return &c;
                }
            return nullptr;
        }
        const CampoFiltro* achado = nullptr;
        int tamanho = 0;
        // With captions "Valor" and "Valor Total", the text "Valor Total > 5" fits both, and 11
        // characters beat 5. On equal length the earlier field in the list is kept.
        for (const CampoFiltro& c : campos_)
            for (const QString& nome : {c.titulo, c.nome})
                if (!nome.isEmpty() && nome.size() > tamanho &&
                    t_.mid(p_, nome.size()).compare(nome, Qt::CaseInsensitive) == 0 && limite(p_ + int(nome.size()))) {
                    achado = &c;
                    tamanho = int(nome.size());
                }
        if (achado) {
            p_ += tamanho;
            espacos();
        }
        return achado;
    }

    // Reads a quoted or a bare value. Inside quotes a doubled quote stands for one, so 'D''Avila'
    // gives D'Avila, and the other kind of quote is an ordinary character.
    QString valorEscrito() {
        QString v;
        if (!fim() && (t_[p_] == QLatin1Char('"') || t_[p_] == QLatin1Char('\''))) {
            const QChar aspas = t_[p_++];
            for (;;) {
                if (fim()) {
                    falha(QStringLiteral("falta fechar as aspas do valor %1%2").arg(aspas).arg(v));
                    return {};
                }
                if (t_[p_] == aspas) {
                    if (p_ + 1 < t_.size() && t_[p_ + 1] == aspas) {
                        v += aspas;
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                v += t_[p_++];
            }
        } else {
            // A bare value also stops at ")", which leaves the closing parenthesis of "(Valor >
            // 10)" for termo.
            while (!fim() && !t_[p_].isSpace() && t_[p_] != QLatin1Char(')'))
                v += t_[p_++];
        }
        espacos();
        return v;
    }

    // The value typed for the field, bound; the parameter's name.
    QString valor(const CampoFiltro& c, int padrao) {
        const QString escrito = valorEscrito();
        if (!erro_.isEmpty())
            return {};
        // An empty pair of quotes is refused just like a missing value.
        if (escrito.isEmpty()) {
            falha(QStringLiteral("falta o valor de %1").arg(c.titulo));
            return {};
        }
        QVariant v = escrito;
        // Patterns are handled before the field's type is looked at, so they bind text even for a
        // date or number field. With "ana", the kinds 1, 2 and 3 give "ana%", "%ana%" and "%ana".
        if (padrao != 0) {
            const QString s = escrito.trimmed();
            v = padrao == 1 ? s + QLatin1Char('%') : padrao == 2 ? QLatin1Char('%') + s + QLatin1Char('%') : QLatin1Char('%') + s;
        } else if (ehData(c.tipo)) {
            // The date must exist in the calendar: 31/02/2024 is refused.
            const QDate d = QDate::fromString(escrito.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                falha(QStringLiteral("Data Inválida: %1 (%2). Estilo válido : DD/MM/AAAA").arg(escrito, c.titulo));
                return {};
            }
            v = d;
        } else if (!ehTexto(c.tipo)) {
            bool ok = false;
            const double n = UnformatForStorage(escrito.trimmed(), FieldType::Float, {}).toDouble(&ok);
            if (!ok) {
                falha(QStringLiteral("%1 não é um número (%2)").arg(escrito, c.titulo));
                return {};
            }
            v = n;
        }
        // Numbered in reading order over the whole criterion, so a field compared twice gets two
        // parameters, such as filtro_1 and filtro_2. The colon belongs to the SQL text, not to the
        // stored name.
        const QString nome = QStringLiteral("filtro_%1").arg(++n_);
        valores_.Set(nome, v);
        return QLatin1Char(':') + nome;
    }

    QString comparacao() {
        const int inicio = p_;
        const CampoFiltro* c = campo();
        if (!c) {
            p_ = inicio;
            falha(QStringLiteral("não há campo \"%1\" na lista").arg(resto().section(QLatin1Char(' '), 0, 0)));
            return {};
        }
        for (const Operador& op : kOperadores) {
            if (!palavra(QString::fromUtf8(op.escrito)))
                continue;
            if (*op.sql)
                return c->coluna + QLatin1Char(' ') + QLatin1String(op.sql) + QLatin1Char(' ') + valor(*c, 0);
            if (op.padrao)
                return c->coluna + QStringLiteral(" like ") + valor(*c, op.padrao);
            // "Data entre 01/01/2024 e 31/01/2024" becomes the column with BETWEEN :filtro_1 AND
            // :filtro_2. The "e" is consumed here, before expressao could take it for a joining E.
            const QString de = valor(*c, 0);
            if (erro_.isEmpty() && !palavra(QStringLiteral("e")))
                falha(QStringLiteral("esperado \"e\" e o valor final depois de %1 entre").arg(c->titulo));
            const QString ate = erro_.isEmpty() ? valor(*c, 0) : QString();
            return c->coluna + QStringLiteral(" BETWEEN ") + de + QStringLiteral(" AND ") + ate;
        }
        falha(QStringLiteral("falta o operador depois de %1").arg(c->titulo));
        return {};
    }

    static constexpr int kProfundidadeMaxima = 50;

    // References, not copies: the text and the field list must outlive the reader. LeCriterio
    // creates and uses it within one statement.
    const QString& t_;
    const std::vector<CampoFiltro>& campos_;
    int p_ = 0;
    int profundidade_ = 0;
    int n_ = 0;
    Params valores_;
    QString erro_;
};

} // namespace

CondicaoFiltro LeCriterio(const QString& criterio, const std::vector<CampoFiltro>& campos) {
    return Leitor(criterio, campos).Le();
}

// Writes a value so that valorEscrito can read it back: the text 5" tubo becomes "5"" tubo", with
// its blank and inner quote preserved. Dates and numbers are just trimmed and stay unquoted.
QString ValorNoCriterio(const QString& valor, FieldType tipo) {
    if (ehData(tipo) || !ehTexto(tipo))
        return valor.trimmed();
    QString v = valor;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace praxo
