#pragma once

class Ovrelta;

// Storing, recalling, stepping through and deleting quotations from the main window.
class OvreltaStore
{
public:
    explicit OvreltaStore(Ovrelta& window);

private:
    Ovrelta& w;
};
