#pragma once

class Ovrelta;

// The header fields, the customer look-up, the product search and postal buttons, and the window commands.
class OvreltaHeader
{
public:
    explicit OvreltaHeader(Ovrelta& window);

private:
    Ovrelta& w;
};
