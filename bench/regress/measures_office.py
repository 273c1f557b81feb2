"""The office pass."""


def office_measures(pdf, root, records):
    return {}
