// voren-snapshot OUTDIR [--compare REFDIR | --update REFDIR]
//
// Paints the widget kit into software images, without a display, and writes each picture at 1x
// and 2x as OUTDIR/<name>-1x.png and OUTDIR/<name>-2x.png. Names start with what they show:
// knob-, valuebox-, fader-, meter-, segmented-, led-, lookandfeel-, and analyzer- for the spectrum
// display at the editor's size, playing a kick over a bass line; the surface kit's pictures start
// with proknob-, provaluebox-, topbar- and plate-; editor- pictures show the whole window.
//
// With --compare, every picture at 1x (and every editor picture) is compared with the reference of
// the same file name in REFDIR, within a tolerance for rasteriser noise (see PictureComparison);
// a picture that differs, a picture without a reference and a reference without a picture fail
// (exit 1), and OUTDIR/<name>-difference.png shows where a picture differs. With --update, the
// pictures become REFDIR's references and references of pictures no longer drawn are removed.
// The test suite compares; `cmake --build build --target voren_gallery_reference` updates the
// references in tests/tools/gallery-reference after a deliberate change of drawing.
#include "Gallery.h"
#include "Pictures.h"

#include <lorvane/ui/LorvaneLookAndFeel.h>

#include <iostream>

using namespace snapshot;
namespace ui = lorvane::ui;

int main (int argc, char* argv[])
{
    const juce::StringArray args (argv + 1, argc - 1);
    auto references = References::ignore;

    if (args.size() == 3 && args[1] == "--compare")
        references = References::compare;
    else if (args.size() == 3 && args[1] == "--update")
        references = References::update;
    else if (args.size() != 1)
    {
        std::cerr << "usage: voren-snapshot OUTDIR [--compare REFDIR | --update REFDIR]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;

    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto outDir = here.getChildFile (args[0]);
    const auto referenceDir = references == References::ignore ? juce::File() : here.getChildFile (args[2]);

    for (const auto& folder : { outDir, referenceDir })
    {
        if (folder != juce::File() && ! folder.createDirectory())
        {
            std::cerr << "voren-snapshot: cannot create " << folder.getFullPathName() << "\n";
            return 1;
        }
    }

    Gallery gallery (outDir, references, referenceDir);
    ui::LorvaneLookAndFeel lookAndFeel (ui::LorvaneLookAndFeel::Bare {});

    bool ok = knobs (gallery, lookAndFeel);
    ok = valueBoxes (gallery) && ok;
    ok = faders (gallery) && ok;
    ok = meters (gallery) && ok;
    ok = segmented (gallery) && ok;
    ok = ledButtons (gallery) && ok;
    ok = lookAndFeelPieces (gallery, lookAndFeel) && ok;
    ok = proKnobs (gallery) && ok;
    ok = proValueBoxes (gallery) && ok;
    ok = topBars (gallery) && ok;
    ok = plates (gallery) && ok;
    ok = analyzer (gallery) && ok;
    ok = editors (gallery) && ok;
    ok = gallery.finish() && ok;

    std::cout << "voren-snapshot: wrote " << gallery.getWritten() << " pictures to " << outDir.getFullPathName() << "\n";

    if (references == References::compare)
        std::cout << "voren-snapshot: compared " << gallery.getCompared() << " pictures with " << referenceDir.getFullPathName() << (ok ? ", all within tolerance\n" : "\n");
    else if (references == References::update)
        std::cout << "voren-snapshot: updated the references in " << referenceDir.getFullPathName() << "\n";

    return ok ? 0 : 1;
}
