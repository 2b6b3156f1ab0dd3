// The user's insert, update and delete rights, as the database package answers them.
#pragma once

namespace praxo {

class Session;

struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// A failure propagates: the caller's visit or list does not start.
UserRights ReadUserRights(Session& session);

} // namespace praxo
