#pragma once

class Ovrelta;

// The history tab: reading the stored quotations with filters, opening and deleting them.
class OvreltaHistory
{
public:
    explicit OvreltaHistory(Ovrelta& window);

private:
    Ovrelta& w;
};
