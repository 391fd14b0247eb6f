/*
 * Adapts the command-line view option to the template-opening calls: a missing view is passed on
 * as width and height 0, and when OpenTemplateFile fails the command ends through Fail with the
 * reason it reported.
 */
#include "open_template.h"

#include "command.h"

void OpenDecodedTemplate(OpenedTemplate& opened, const DecodedProjectFile& decoded,
                         const std::string& file, std::int32_t mode,
                         const std::optional<SizeArgument>& view) {
    OpenDecodedTemplate(opened, decoded, file, mode, view ? view->width : 0,
                        view ? view->height : 0);
}

void OpenTemplate(OpenedTemplate& opened, const std::string& file, std::int32_t mode,
                  const std::optional<SizeArgument>& view) {
    std::string error;
    if (!OpenTemplateFile(opened, file, mode, view ? view->width : 0, view ? view->height : 0,
                          error))
        Fail(error);
}
