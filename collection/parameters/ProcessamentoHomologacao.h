// The processing of a homologation's test return: each line of the return is settled
// against its title of the parameter row's account through the return settlement, one line
// at a time, each line in its own transaction. Lines already settled ('O') are passed over,
// so a second run after a failure settles only what the first one left.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

class Session;

namespace parametros {

struct ContextoRetornoHomologacao {
    qint64 retorno = 0;
    qint64 conta = 0;       // the parameter row's account: titles of other accounts are not found
    int banco = 0;
    int empresa = 0;        // the row's company: its collection settings
};

struct ResultadoRetornoHomologacao {
    int processadas = 0;
    int inconsistentes = 0;
    int jaProcessadas = 0;   // 'O' lines passed over
    // Set when an instruction's complement did not fit its kind: the run stopped there.
    int instrucaoComplementoInvalido = 0;
    bool complementoParou = false;
    QStringList erros;       // "Linha N: reason" of each inconsistent line
};

// Whether the return has an imported file (its name neither empty nor ".").
bool RetornoImportado(Session& s, qint64 retorno);
int LinhasRetorno(Session& s, qint64 retorno);
// The run; marks the return 'Processado' when no line was inconsistent.
ResultadoRetornoHomologacao ProcessaRetornoHomologacao(Session& s, const ContextoRetornoHomologacao& c);
// The title of a nosso número among the account's titles: the exact bank number, else the
// same digits; 0 when none.
qint64 LocalizaTituloRetorno(Session& s, const QString& nossoNumero, qint64 conta);

} // namespace parametros
} // namespace praxo
