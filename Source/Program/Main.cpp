// The program entry of VelzaQuorn Vantor.

#include "UI/Startup/ProgramEntry.h"

int main(int argc, char** argv)
{
    return vq::RunProgram(argc, argv);
}
