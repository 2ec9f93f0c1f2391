#pragma once

class Ovrelta;

// The print panel of the main window: preview and print of the quotation on screen.
class OvreltaPrint
{
public:
    explicit OvreltaPrint(Ovrelta& window);

private:
    Ovrelta& w;
};
