# Who the project is, said once: the package's control fields, its copyright
# file and the AppStream metadata all read these. A packager overrides any of
# them on cmake's command line (-DKALTO_MAINTAINER="Name <address>").
set(KALTO_PROJECT_NAME "Kalto" CACHE STRING "The project's name, as a desktop shows it")
# A tree configured before the project had an address keeps that placeholder
# in its cache: it gives way to the real one.
if(KALTO_MAINTAINER STREQUAL "Kalto developers <kalto@localhost>")
  unset(KALTO_MAINTAINER CACHE)
endif()
set(KALTO_MAINTAINER "Kalto maintainers <maintainers@users.noreply.c-seed-a1b82664.example>"
    CACHE STRING "The package's maintainer: a name and an address in angle brackets")
set(KALTO_HOMEPAGE "" CACHE STRING "The project's web page (none yet: no Homepage field, no URL in the metadata)")
set(KALTO_COPYRIGHT_HOLDER "Kalto maintainers" CACHE STRING "Who holds the copyright")
set(KALTO_COPYRIGHT_YEARS "2026-2027" CACHE STRING "The years of the copyright")
# An SPDX expression; the owners have chosen no licence yet, so every right
# is reserved until they do.
set(KALTO_LICENSE "LicenseRef-proprietary" CACHE STRING "The program's licence (SPDX)")
set(KALTO_LICENSE_TEXT "All rights reserved." CACHE STRING "The licence's text, for the copyright file")
# Software centres take only metadata that anyone may copy: the metainfo file
# itself carries this licence, whatever the program's (its text is in
# packaging/copyright.in).
set(KALTO_METADATA_LICENSE FSFAP)
# Where the user's guide's screenshots are published, for software centres.
set(KALTO_SCREENSHOT_URL "https://c-seed-a1b82664.example/kalto/docs/guide"
    CACHE STRING "The web folder that holds docs/guide's screenshots")

# The AppStream id, in reverse-DNS form (software centres require it) from
# the project's domain, a hyphen made an underscore. The desktop entry and
# the icons are named after it, so that a software centre finds them: not
# a packager's choice.
set(KALTO_APP_ID example.c_seed_a1b82664.kalto)
