<?xml version="1.0" encoding="UTF-8"?>
<!-- What a Doctrine project document loads as, by the loader's identities: a model that several
     schema files define is written in each file's module, with its relations and translation, and
     the loader merges the elements. An entity is its name without letter case (ASCII, as the store
     compares names); an association its two entities and the set of its pairs' from-fields (its
     aliases without pairs); a many-to-many its join entity, owner and inverse; an inheritance its
     child entity. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <!-- The identities written below, by kind and identity. -->
  <xsl:key name="identities" match="identity" use="concat(@kind, '&#10;', @id)"/>

  <xsl:template match="/">
    <xsl:variable name="identities">
      <xsl:for-each select="//entity">
        <identity kind="entity" id="{translate(@name, $upper, $lower)}"/>
      </xsl:for-each>
      <xsl:for-each select="//association">
        <identity kind="association">
          <xsl:attribute name="id">
            <xsl:value-of select="concat(translate(@from, $upper, $lower), '&#10;', translate(@to, $upper, $lower))"/>
            <xsl:choose>
              <xsl:when test="association-field">
                <xsl:for-each select="association-field">
                  <xsl:sort select="@from"/>
                  <xsl:if test="not(@from = preceding-sibling::association-field/@from)">
                    <xsl:value-of select="concat('&#10;', @from)"/>
                  </xsl:if>
                </xsl:for-each>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="concat('&#10;&#10;', @owner-alias, '&#10;', @inverse-alias)"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
        </identity>
      </xsl:for-each>
      <xsl:for-each select="//many-to-many">
        <identity kind="many-to-many" id="{translate(concat(@mn-entity, '&#10;', many-to-many-entity[@owning-side = 'true']/@name, '&#10;',
                                            many-to-many-entity[not(@owning-side = 'true')]/@name), $upper, $lower)}"/>
      </xsl:for-each>
      <xsl:for-each select="//entity[inheritance-child]">
        <identity kind="inheritance" id="{translate(@name, $upper, $lower)}"/>
      </xsl:for-each>
    </xsl:variable>
    <!-- The first identity of each: key() looks in the document of its context, the identities'. -->
    <xsl:variable name="first" select="exsl:node-set($identities)/identity[generate-id() = generate-id(key('identities', concat(@kind, '&#10;', @id))[1])]"/>
    <loaded entity="{count($first[@kind = 'entity'])}" association="{count($first[@kind = 'association'])}"
            many-to-many="{count($first[@kind = 'many-to-many'])}" inheritance="{count($first[@kind = 'inheritance'])}"/>
  </xsl:template>
</xsl:stylesheet>
