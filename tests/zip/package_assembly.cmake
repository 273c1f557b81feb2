find_package(ZLIB REQUIRED)

paginor_test(package_assembly_test LABELS zip
    LABELLED "faults3=^ZipIntoStaging" "speed2=ADeflatedPart"
    SOURCES package_assembly_test.cpp zip_checker.cpp zip_test_files.cpp zip_test_inputs.cpp
    DEPS paginor_zip ZLIB::ZLIB)

# Runs epubcheck and LibreOffice once each.
paginor_test(package_consumers_test LABELS zip TIMEOUT 1800 LABELLED "citime=^PackageConsumers[.]EpubPassesEpubcheck"
    SOURCES package_consumers_test.cpp zip_test_files.cpp
    DEPS paginor_zip)
