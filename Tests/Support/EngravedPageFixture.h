#pragma once
// A test that draws pages through the editing controller as the program does: the notation face
// registered, score loads run on the test's own thread, the controller's settings and palettes
// in place and a view to draw for.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Support/DravikFace.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

namespace vq::test {

class EngravedPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
    }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    ContextCanvasView m_view;
};

} // namespace vq::test
