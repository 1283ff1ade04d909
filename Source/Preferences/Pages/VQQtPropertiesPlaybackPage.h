#pragma once
// How a score plays: the time-signature lock, swing, a randomizer for start times and
// velocities, and whether a new dynamic reaches the active staff only.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesPlaybackPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesPlaybackPage : public QWidget
{
public:
    explicit VQQtPropertiesPlaybackPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesPlaybackPage() override;

private:
    std::unique_ptr<Ui::PropertiesPlaybackPage> m_pForm;
};

} // namespace vq
