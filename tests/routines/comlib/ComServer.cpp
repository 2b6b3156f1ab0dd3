// A library that asks to be registered as a COM server, for the registration test.
extern "C" __attribute__((visibility("default"))) long DllRegisterServer() { return 0; }
