#pragma once
// A shader's page as the host's property editor shows it: the layout registered for the shader,
// made through the host, with each region placed by its attachments and each widget holder's
// widget built by the holder's creator.

#include <vector>

#include <QWidget>

#include <hostkit/host.h>

namespace viewer {

class LayoutView : public QWidget {
    Q_OBJECT
public:
    explicit LayoutView(QWidget* parent = nullptr);
    ~LayoutView() override;

    // Shows the layout made for shader; nothing for null, or when its entry registered none.
    void Show(hostkit::Host* host, ORSDK2015::FBShader* shader);
    // Takes the page down and destroys its layout. The shader may be gone by now.
    void Clear();
    // The shader whose page is shown; null for none.
    ORSDK2015::FBShader* Shader() const { return mShader; }
    ORSDK2015::FBComponent* Layout() const { return mLayout; }
    // Tells the page's widgets they are shown again, as the host's property editor does when it
    // brings a page forward: a panel that shows its values anew when shown does so now (after
    // an undo changed them, say). The focus stays where it is.
    void ShowValuesAgain();
    // Room for the widgets the holders' creators built, as large as they ask to be.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceRegions();

    hostkit::Host* mHost = nullptr;
    ORSDK2015::FBShader* mShader = nullptr;
    ORSDK2015::FBComponent* mLayout = nullptr;
    std::vector<QWidget*> mAreas;   // one a region, in the layout's order
    std::vector<QWidget*> mWidgets; // built by the holders' creators
};

} // namespace viewer
