// The workstation's name, special folders, libraries and programs, as the screens ask for
// them. The Windows-only steps (COM registration, elevation) have no counterpart here and
// say so in their results instead of pretending to succeed.
#pragma once

#include <QString>

namespace praxo {

// Shell folder ids the callers use (Windows CSIDL numbers).
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_SYSTEM = 0x0025;
inline constexpr int CSIDL_MYPICTURES = 0x0027;
inline constexpr int CSIDL_PROFILE = 0x0028;

// The workstation's name in upper case: the terminal-services client name ("ClientName")
// when it is a real name (at least 4 characters, not "Console", no "?" or "ÿ"), else the
// computer's host name.
QString NomeEstacao();

// The folder of system programs.
QString DiretorioSistema();
// Path of a special folder by its id; empty for an id this system has no folder for.
QString PastaEspecial(int pasta);
// The all-users application-data folder.
QString PastaDadosComuns();
// Full path of the COM registration program; empty: there is none on this system.
QString CaminhoRegsvr32();

// True when the library file can be loaded (it is loaded and released at once).
bool BibliotecaDisponivel(const QString& dll);
// Full path of the library (or program) this code was loaded from.
QString NomeModulo();

// Running a program with elevated rights is not available here: always false (the program
// was not started).
bool ExecutaComoAdministrador(const QString& programa, const QString& parametros);

// Registers (or unregisters) a COM library. A library that cannot be loaded: false, no
// message. One without a registration entry needs nothing: true, and with avisar the
// notice "DLL <dll> registrada com sucesso!". One with a registration entry cannot be
// registered here: the error box "Atenção não foi possível registrar a DLL <dll>" with the
// reason, and false. Never raises.
bool RegistraDLL(const QString& regsvr32, const QString& dll, bool registrar, bool avisar);

} // namespace praxo
