#include "LoteLinhasRetorno.h"

#include "MotivoRecusa.h"

#include "database/Params.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <libpq-fe.h>

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace praxo {

namespace {

// Digits appended straight to the batch (a batch writes tens of values a line).
template <typename T>
void poeNumero(QByteArray& saida, T valor) {
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor);
    saida.append(texto, fim.ptr - texto);
}

void poeNumero(QByteArray& saida, double valor) {
    // Fixed notation, as a statement's parameter gives it: the shortest digits that read
    // back as the same number.
    char texto[400];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    saida.append(texto, fim.ptr - texto);
}

// A value in COPY's text format: \N for null, the backslash and the separators escaped.
void poeValor(QByteArray& saida, const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) {
        saida += "\\N";
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Int: poeNumero(saida, valor.toInt()); return;
    case QMetaType::LongLong: poeNumero(saida, valor.toLongLong()); return;
    case QMetaType::Double:
        if (const double d = valor.toDouble(); std::isfinite(d)) {
            poeNumero(saida, d);
            return;
        }
        break;
    case QMetaType::QDate:
        if (const QDate d = valor.toDate(); d.year() >= 1 && d.year() <= 9999) {
            const int ano = d.year(), mes = d.month(), dia = d.day();
            const char texto[10] = {char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
                                    char('0' + ano % 10),   '-', char('0' + mes / 10), char('0' + mes % 10), '-',
                                    char('0' + dia / 10),   char('0' + dia % 10)};
            saida.append(texto, 10);
            return;
        }
        break;
    default: break;
    }
    const QByteArray texto = valor.typeId() == QMetaType::QString ? valor.toString().toUtf8() : EncodeParam(valor).bytes;
    // Most texts hold no character COPY reads specially: they go in whole.
    if (std::none_of(texto.begin(), texto.end(), [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; })) {
        saida += texto;
        return;
    }
    for (char c : texto) {
        switch (c) {
        case '\\': saida += "\\\\"; break;
        case '\t': saida += "\\t"; break;
        case '\n': saida += "\\n"; break;
        case '\r': saida += "\\r"; break;
        default: saida += c; break;
        }
    }
}

QString mensagemDe(PGconn* conn, PGresult* r) {
    const char* m = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    return QString::fromUtf8(m && *m ? m : PQerrorMessage(conn)).trimmed();
}

} // namespace

LoteLinhasRetorno::LoteLinhasRetorno(QStringList colunas) : colunas_(std::move(colunas)) {}

void LoteLinhasRetorno::Adiciona(qint64 id, int linhaArquivo, std::vector<QVariant> valores) {
    linhas_.push_back({id, linhaArquivo, std::move(valores)});
}

bool LoteLinhasRetorno::Substitui(qint64 id, std::vector<QVariant> valores) {
    for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it)
        if (it->id == id) {
            it->valores = std::move(valores);
            return true;
        }
    return false;
}

void LoteLinhasRetorno::Descarta(int linhaArquivo) {
    while (!linhas_.empty() && linhas_.back().linhaArquivo == linhaArquivo)
        linhas_.pop_back();
}

void LoteLinhasRetorno::copia(Session& session) const {
    PGconn* conn = session.Handle();
    const QByteArray comando = QStringLiteral("COPY praxo_fin.arquivo_retorno (%1) FROM STDIN")
                                   .arg(colunas_.join(QStringLiteral(", ")))
                                   .toUtf8();
    PGresult* r = PQexec(conn, comando.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString m = mensagemDe(conn, r);
        PQclear(r);
        throw Error(m);
    }
    PQclear(r);
    QByteArray dados;
    dados.reserve(1 << 16);
    bool ok = true;
    for (const Linha& l : linhas_) {
        for (std::size_t i = 0; i < l.valores.size(); ++i) {
            if (i)
                dados += '\t';
            poeValor(dados, l.valores[i]);
        }
        dados += '\n';
        if (dados.size() >= (1 << 16)) {
            ok = ok && PQputCopyData(conn, dados.constData(), int(dados.size())) == 1;
            dados.clear();
        }
    }
    if (!dados.isEmpty())
        ok = ok && PQputCopyData(conn, dados.constData(), int(dados.size())) == 1;
    PQputCopyEnd(conn, ok ? nullptr : "falha ao enviar as linhas");
    QString erro;
    while (PGresult* fim = PQgetResult(conn)) {
        if (PQresultStatus(fim) != PGRES_COMMAND_OK && erro.isEmpty())
            erro = mensagemDe(conn, fim);
        PQclear(fim);
    }
    if (!erro.isEmpty())
        throw Error(erro);
}

QString LoteLinhasRetorno::insereUma() const {
    QStringList valores;
    for (const QString& c : colunas_)
        valores << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (%1) VALUES (%2)")
        .arg(colunas_.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

std::vector<LoteLinhasRetorno::Recusa> LoteLinhasRetorno::Grava(Session& session) {
    std::vector<Recusa> recusas;
    if (linhas_.empty())
        return recusas;
    try {
        Transaction lote(session);
        copia(session);
        lote.Commit();
        linhas_.clear();
        return recusas;
    } catch (const Error&) {
        // Some line of the batch is refused: each line again on its own.
    }
    const QString sql = insereUma();
    for (const Linha& l : linhas_) {
        Params params;
        for (std::size_t i = 0; i < l.valores.size(); ++i)
            params.Set(colunas_[int(i)], l.valores[i]);
        try {
            Transaction linha(session);
            session.Execute(sql, params);
            linha.Commit();
        } catch (const Error& e) {
            recusas.push_back({l.id, l.linhaArquivo, MotivoRecusa(e.message())});
        }
    }
    linhas_.clear();
    return recusas;
}

} // namespace praxo
