#pragma once

#include <QString>

class MainFrm;

/// Sorts the main window's designed controls into the parts the window
/// works with: buttons, labels and their shadows, panels, the image list.
class MainLayout
{
public:
    static void build(MainFrm *frm);
};
